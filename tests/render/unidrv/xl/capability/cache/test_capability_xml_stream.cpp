/*
 * Drives XMLStream through its COM methods, over a text held in memory and over a file below a
 * temporary root. The fixture owns one stream under a fixed clock; a test gives it a text or a
 * file name, then reads, seeks, writes or asks for its state and compares result codes, counts and
 * bytes. File tests depend on order: setting a name opens nothing, the first Read or Write does,
 * and that first use decides what the handle can do later. The last test hands streams to the
 * MSXML document, which pulls the XML out of them itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "capability/cache/xml_stream.h"
#include "standin/files.h"
#include "support/paths.h"
#include "win/errors.h"
#include "win/files.h"
#include "win/handles.h"
#include "win/msxml.h"

namespace {

// Whole milliseconds, as the system time carries no finer steps.
FILETIME Time(DWORD milliseconds)
{
    // FILETIME counts units of 100 ns, so a millisecond is 10000 of them: Time(1000) lies
    // 10,000,000 units after the base. The cast comes before the multiplication to keep the
    // product in 64 bits. The sum is then split, the first cast keeping the low 32 bits and the
    // shift giving the high ones.
    const ULONGLONG value = 130000000000000000ull + static_cast<ULONGLONG>(milliseconds) * 10000u;
    return FILETIME{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

// Argument-dependent lookup does not reach this unnamed namespace from inside gtest's templates,
// so the tests compare times within EXPECT_TRUE instead of using EXPECT_EQ.
bool operator==(const FILETIME& a, const FILETIME& b)
{
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

LARGE_INTEGER Distance(LONGLONG value)
{
    LARGE_INTEGER d;
    d.QuadPart = value;
    return d;
}

// One stream with one reference, released at the end of the test.
class CapabilityXmlStream : public ::testing::Test {
protected:
    // The clock is fixed before the stream is made, since later tests move it on and still expect
    // the modification time to be Time(1000). If the root cannot be set, the assertion returns
    // early and stream stays null.
    void SetUp() override
    {
        ASSERT_TRUE(standin::SetFileRoot(root.path()));
        standin::SetFixedSystemTime(Time(1000));
        stream = new XMLStream();
    }
    void TearDown() override
    {
        // Null when SetUp stopped early or when a test ended without a stream of its own. A count
        // other than 0 means that a test or the stream leaked a reference.
        if (stream) {
            EXPECT_EQ(stream->Release(), 0u);
        }
        standin::ResetFiles();
    }

    // A file at the Windows path C:\data\<name>.
    std::u16string WriteHostFile(const std::string& name, const std::string& bytes)
    {
        // Each char is widened on its own, so the name must be plain ASCII.
        const std::u16string path = u"C:\\data\\" + std::u16string(name.begin(), name.end());
        const auto host = standin::HostPath(path);
        EXPECT_TRUE(host.has_value());
        std::filesystem::create_directories(host->parent_path());
        // The temporary stream is closed at the end of this statement, so the bytes are complete
        // before a test opens the path. Binary mode keeps line ends as given.
        std::ofstream(*host, std::ios::binary) << bytes;
        return path;
    }

    // The path must map to a host path, as the result is dereferenced unchecked. A file that
    // cannot be opened gives an empty string, just like an empty file.
    std::string HostFile(const std::u16string& path)
    {
        std::ifstream in(*standin::HostPath(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The default flag asks for no name, so callers have no pwcsName to free. A test that wants
    // the name calls the stream's own Stat and frees it with CoTaskMemFree.
    STATSTG Stat(DWORD flags = STATFLAG_NONAME)
    {
        STATSTG stat;
        EXPECT_EQ(stream->Stat(&stat, flags), S_OK);
        return stat;
    }

    // Appends to bytes, so successive calls collect the pieces of one reading. The count starts at
    // 99 so that a Read which fails without setting it does not pass for one that returned 0.
    ULONG ReadCount(ULONG count, HRESULT expected, std::string* bytes = nullptr)
    {
        std::vector<char> buffer(count + 1, '#');
        ULONG got = 99;
        EXPECT_EQ(stream->Read(buffer.data(), count, &got), expected);
        if (bytes) {
            bytes->append(buffer.data(), got);
        }
        return got;
    }

    testsupport::TempDir root;
    XMLStream* stream = nullptr;
};

TEST_F(CapabilityXmlStream, MemoryReadsInPieces)
{
    stream->SetText(u"0123456789");
    std::string bytes;
    // Ten bytes in steps of four: 4, 4, then the 2 that are left. Reading on at the end still
    // succeeds with 0 bytes, unlike a stream without any text, which answers S_FALSE.
    const ULONG expected[] = {4, 4, 2, 0, 0};
    for (ULONG n : expected) {
        EXPECT_EQ(ReadCount(4, S_OK, &bytes), n);
    }
    EXPECT_EQ(bytes, "0123456789");
}

TEST_F(CapabilityXmlStream, TextIsHeldAsUtf8)
{
    stream->SetText(u"<a>\u00E9\u20AC\U0001F600</a>");
    // The size is in UTF-8 bytes, not characters: 3 for the opening tag, 2, 3 and 4 for the three
    // characters, 4 for the closing tag, 16 in all. The last character is a surrogate pair in the
    // source text and must become one sequence of four bytes.
    EXPECT_EQ(Stat().cbSize.QuadPart, 3u + 2 + 3 + 4 + 4);
    std::string bytes;
    ReadCount(64, S_OK, &bytes);
    EXPECT_EQ(bytes, "<a>\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80</a>");
}

// Positions are clamped to 0 through 10, the length of the text, and the call still returns S_OK.
// From 3, a move of -5 would give -2 and stops at 0, while a move of 100 stops at 10.
TEST_F(CapabilityXmlStream, MemorySeekTable)
{
    stream->SetText(u"0123456789");
    struct Case {
        DWORD start;
        DWORD origin;
        LONGLONG distance;
        DWORD expected;
    } const cases[] = {
        {0, STREAM_SEEK_SET, 3, 3},
        {5, STREAM_SEEK_SET, 20, 10},
        {5, STREAM_SEEK_SET, -1, 10},  // taken as unsigned: past the end
        {3, STREAM_SEEK_CUR, 4, 7},
        {3, STREAM_SEEK_CUR, -5, 0},
        {3, STREAM_SEEK_CUR, 100, 10},
        {0, STREAM_SEEK_END, -4, 6},
        {0, STREAM_SEEK_END, -20, 0},
        {0, STREAM_SEEK_END, 5, 10},
        {0, STREAM_SEEK_SET, 0x100000003LL, 3},  // only the low 32 bits count
        {4, 7, 2, 4},                            // an unknown origin moves nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.origin << " " << c.distance);
        ULARGE_INTEGER at;
        ASSERT_EQ(stream->Seek(Distance(c.start), STREAM_SEEK_SET, &at), S_OK);
        // All bits set, so an output left alone, or one with just its low half written, differs
        // from the small positions expected.
        at.QuadPart = 0xFFFFFFFFFFFFFFFFull;
        EXPECT_EQ(stream->Seek(Distance(c.distance), c.origin, &at), S_OK);
        EXPECT_EQ(at.QuadPart, c.expected);
    }
    // The new position is optional. As there is none to look at here, the read that follows proves
    // the move: from 7 only three bytes remain.
    ASSERT_EQ(stream->Seek(Distance(7), STREAM_SEEK_SET, nullptr), S_OK);
    std::string bytes;
    ReadCount(10, S_OK, &bytes);
    EXPECT_EQ(bytes, "789");
}

TEST_F(CapabilityXmlStream, NothingMovesWithoutContent)
{
    ULARGE_INTEGER at;
    at.QuadPart = 77;
    EXPECT_EQ(stream->Seek(Distance(5), STREAM_SEEK_SET, &at), S_OK);
    EXPECT_EQ(at.QuadPart, 0u);
    stream->SetFileName(WriteHostFile("a.xml", "0123456789").c_str());
    EXPECT_EQ(stream->Seek(Distance(5), STREAM_SEEK_SET, &at), S_OK);
    EXPECT_EQ(at.QuadPart, 0u) << "a file that is not open yet stays at 0";
    std::string bytes;
    // This first read opens the file. It starts at 0, so the earlier seek to 5 was not kept for
    // later. Once the file is open, seeking works: 2 before the end of 10 is 8, and a read of 3
    // gets just the last two bytes.
    ReadCount(3, S_OK, &bytes);
    EXPECT_EQ(bytes, "012");
    EXPECT_EQ(stream->Seek(Distance(-2), STREAM_SEEK_END, &at), S_OK);
    EXPECT_EQ(at.QuadPart, 8u);
    ReadCount(3, S_OK, &bytes);
    EXPECT_EQ(bytes, "01289");
}

TEST_F(CapabilityXmlStream, WriteOnAMemoryStreamChangesNothing)
{
    stream->SetText(u"abc");
    // The count keeps its 5 here, whereas a write that fails on a file sets it to 0. The read
    // below starts at the first byte, so the position has not moved either.
    ULONG written = 5;
    EXPECT_EQ(stream->Write("xyz", 3, &written), S_FALSE);
    EXPECT_EQ(written, 5u) << "refused before anything is touched";
    EXPECT_EQ(stream->Write("xyz", 3, nullptr), S_FALSE);
    std::string bytes;
    ReadCount(10, S_OK, &bytes);
    EXPECT_EQ(bytes, "abc");
}

TEST_F(CapabilityXmlStream, StatTable)
{
    const std::u16string file = WriteHostFile("s.xml", std::string(1234, 'x'));
    struct Case {
        const char* what;
        bool useFile;
        DWORD flags;
        ULONGLONG size;
        bool named;
    } const cases[] = {
        {"memory, named", false, STATFLAG_DEFAULT, 5, true},
        {"memory, no name", false, STATFLAG_NONAME, 5, false},
        {"file, named", true, STATFLAG_DEFAULT, 1234, true},
        {"file, no name", true, STATFLAG_NONAME | STATFLAG_NOOPEN, 1234, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XMLStream* s = new XMLStream();
        if (c.useFile) {
            s->SetFileName(file.c_str());
        } else {
            s->SetText(u"hello");
        }
        STATSTG stat;
        // Filled with a pattern so that a field Stat forgets to set cannot pass for the expected
        // zero mode or null name.
        std::memset(&stat, 0xCC, sizeof(stat));
        ASSERT_EQ(s->Stat(&stat, c.flags), S_OK);
        EXPECT_EQ(stat.type, static_cast<DWORD>(STGTY_STREAM));
        EXPECT_EQ(stat.cbSize.QuadPart, c.size);
        EXPECT_EQ(stat.grfMode, 0u);
        EXPECT_TRUE(stat.mtime == Time(1000) && stat.ctime == Time(1000) && stat.atime == Time(1000));
        if (c.named) {
            ASSERT_NE(stat.pwcsName, nullptr);
            EXPECT_EQ(std::u16string(stat.pwcsName), u"XMLStream");
            CoTaskMemFree(stat.pwcsName);
        } else {
            EXPECT_EQ(stat.pwcsName, nullptr);
        }
        EXPECT_EQ(s->Release(), 0u);
    }
    EXPECT_EQ(stream->Stat(nullptr, 0), STG_E_INVALIDPOINTER);
}

TEST_F(CapabilityXmlStream, StatOfAnUnreadFileLeavesItClosed)
{
    const std::u16string file = WriteHostFile("closed.xml", "0123");
    stream->SetFileName(file.c_str());
    EXPECT_EQ(Stat().cbSize.QuadPart, 4u);
    // A handle kept open would hold the file (it is opened without write sharing).
    HANDLE writer = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    DWORD put = 0;
    ASSERT_TRUE(WriteFile(writer, "567890", 6, &put, nullptr));
    // Must be closed before the read, because it was opened without any sharing and the stream
    // could not open the file beside it.
    CloseHandle(writer);
    std::string bytes;
    ReadCount(10, S_OK, &bytes);
    EXPECT_EQ(bytes, "567890");
    // The size is not remembered from the first Stat: it was 4 before the rewrite and is 6 now.
    EXPECT_EQ(Stat().cbSize.QuadPart, 6u);
}

TEST_F(CapabilityXmlStream, MissingFileFailsEveryReadAndIsNotRetried)
{
    const std::u16string file = u"C:\\data\\missing.xml";
    stream->SetFileName(file.c_str());
    const DWORD times[] = {2000, 3000};
    for (DWORD t : times) {
        standin::SetFixedSystemTime(Time(t));
        EXPECT_EQ(ReadCount(8, S_FALSE), 0u);
        EXPECT_TRUE(Stat().atime == Time(t)) << "each failed read refreshes the access time";
        // Only the access time follows the clock; the modification time stays at the moment the
        // stream was made.
        EXPECT_TRUE(Stat().mtime == Time(1000));
    }
    WriteHostFile("missing.xml", "now here");
    EXPECT_EQ(ReadCount(8, S_FALSE), 0u) << "the failed open stays until the name is set again";
    stream->SetFileName(file.c_str());
    std::string bytes;
    EXPECT_EQ(ReadCount(8, S_OK, &bytes), 8u);
    EXPECT_EQ(bytes, "now here");
}

TEST_F(CapabilityXmlStream, SeekOnAFileThatCouldNotBeOpenedFails)
{
    stream->SetFileName(u"C:\\data\\missing.xml");
    EXPECT_EQ(ReadCount(8, S_FALSE), 0u);
    ULARGE_INTEGER at;
    at.QuadPart = 77;
    // Differs from a file not opened yet, where Seek returns S_OK: here the failed read has
    // already settled that there is no file. The position is still written, as 0.
    EXPECT_EQ(stream->Seek(Distance(0), STREAM_SEEK_SET, &at), STG_E_SEEKERROR);
    EXPECT_EQ(at.QuadPart, 0u);
}

TEST_F(CapabilityXmlStream, WriteCreatesTheFileAndReportsFailures)
{
    const std::u16string file = u"C:\\data\\out.xml";
    WriteHostFile("out.xml", "old content that is replaced");
    stream->SetFileName(file.c_str());
    ULONG written = 0;
    EXPECT_EQ(stream->Write("<a/>", 4, &written), S_OK);
    EXPECT_EQ(written, 4u);
    // The first write emptied the old file, while the second goes on behind it with the same
    // handle, which leaves five bytes in total.
    EXPECT_EQ(stream->Write("\n", 1, &written), S_OK);

    // The handle is open for writing only: a read of it fails and says so.
    standin::SetFixedSystemTime(Time(4000));
    EXPECT_EQ(ReadCount(4, S_FALSE), 0u);
    EXPECT_TRUE(Stat().atime == Time(4000));
    // The last reference closes the file, so its content can be read back. The pointer is cleared
    // to keep TearDown from releasing it again should the test stop before a new stream is made.
    EXPECT_EQ(stream->Release(), 0u);
    stream = nullptr;
    EXPECT_EQ(HostFile(file), "<a/>\n");

    // A stream whose file was opened for reading cannot write it: a failure, not success.
    stream = new XMLStream();
    stream->SetFileName(file.c_str());
    // Opens the file for reading, which is what makes the write below fail. That failed write
    // still sets the count to 0 and moves the modification time.
    ReadCount(2, S_OK);
    standin::SetFixedSystemTime(Time(5000));
    written = 9;
    EXPECT_EQ(stream->Write("zz", 2, &written), S_FALSE);
    EXPECT_EQ(written, 0u);
    EXPECT_TRUE(Stat().mtime == Time(5000));
    EXPECT_EQ(HostFile(file), "<a/>\n");

    // No folder to create the file in.
    stream->SetFileName(u"C:\\nowhere\\out.xml");
    EXPECT_EQ(stream->Write("zz", 2, &written), S_FALSE);
}

TEST_F(CapabilityXmlStream, NewTextReplacesTheOldOneEvenWhenEmpty)
{
    struct Case {
        const char* what;
        const WCHAR* text;
        ULONGLONG size;
        HRESULT read;
    } const cases[] = {
        {"new text", u"fresh", 5, S_OK},
        {"empty text", u"", 0, S_FALSE},
        {"no text", nullptr, 0, S_FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stream->SetText(u"previous text");
        std::string bytes;
        // Moves the position to 3 first. The new text must be read from its start, so "fresh"
        // comes back whole and not as "sh".
        ReadCount(3, S_OK, &bytes);
        stream->SetText(c.text);
        EXPECT_EQ(Stat().cbSize.QuadPart, c.size);
        bytes.clear();
        ReadCount(64, c.read, &bytes);
        // The expected text is narrowed character by character, which holds for ASCII only. A null
        // text counts as an empty one.
        EXPECT_EQ(bytes, c.text ? std::string(c.text, c.text + c.size) : std::string());
    }
}

TEST_F(CapabilityXmlStream, FileWinsOverText)
{
    stream->SetText(u"text");
    stream->SetFileName(WriteHostFile("w.xml", "file").c_str());
    std::string bytes;
    ReadCount(10, S_OK, &bytes);
    EXPECT_EQ(bytes, "file");
}

TEST_F(CapabilityXmlStream, InterfacesAndReferences)
{
    struct Case {
        const IID* iid;
        HRESULT expected;
    } const cases[] = {
        {&IID_IUnknown, S_OK},
        {&IID_IStream, S_OK},
        {&IID_ISequentialStream, E_NOINTERFACE},
        {&IID_IXMLDOMNode, E_NOINTERFACE},
    };
    for (const Case& c : cases) {
        // Not null, so a refusal has to clear the pointer itself to pass.
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(stream->QueryInterface(*c.iid, &object), c.expected);
        if (c.expected == S_OK) {
            EXPECT_EQ(object, static_cast<IStream*>(stream));
            // Gives back the reference QueryInterface added; 1 remains, the fixture's own.
            EXPECT_EQ(stream->Release(), 1u);
        } else {
            EXPECT_EQ(object, nullptr);
        }
    }
    EXPECT_EQ(stream->AddRef(), 2u);
    EXPECT_EQ(stream->Release(), 1u);

    ULARGE_INTEGER size{};
    EXPECT_EQ(stream->SetSize(size), E_NOTIMPL);
    EXPECT_EQ(stream->CopyTo(nullptr, size, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(stream->Commit(0), E_NOTIMPL);
    EXPECT_EQ(stream->Revert(), E_NOTIMPL);
    EXPECT_EQ(stream->LockRegion(size, size, 0), E_NOTIMPL);
    EXPECT_EQ(stream->UnlockRegion(size, size, 0), E_NOTIMPL);
    IStream* clone = reinterpret_cast<IStream*>(1);
    EXPECT_EQ(stream->Clone(&clone), E_NOTIMPL);
    EXPECT_EQ(clone, nullptr);
    EXPECT_EQ(stream->Read(nullptr, 4, nullptr), S_FALSE);
}

TEST_F(CapabilityXmlStream, TheDocumentLoadsThroughIt)
{
    IXMLDOMDocument2* doc = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument2,
                               reinterpret_cast<void**>(&doc)),
              S_OK);
    struct Case {
        const char* what;
        const WCHAR* text;
        const char* file;
        HRESULT expected;
    } const cases[] = {
        {"memory", u"<a>\u00E9</a>", nullptr, S_OK},
        {"file", nullptr, "<a>x</a>", S_OK},
        {"empty text", u"", nullptr, S_FALSE},
        {"missing file", nullptr, nullptr, S_FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XMLStream* source = new XMLStream();
        if (c.file) {
            source->SetFileName(WriteHostFile("load.xml", c.file).c_str());
        } else if (!c.text) {
            source->SetFileName(u"C:\\data\\absent.xml");
        } else {
            source->SetText(c.text);
        }
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_UNKNOWN;
        // Stored without AddRef, and the variant is never cleared, so the reference stays with the
        // test. The Release after the load must then return 0, which shows that the document kept
        // none.
        v.punkVal = source;
        VARIANT_BOOL ok = VARIANT_FALSE;
        EXPECT_EQ(doc->load(v, &ok), c.expected);
        EXPECT_EQ(source->Release(), 0u);
    }
    doc->Release();
}

}  // namespace
