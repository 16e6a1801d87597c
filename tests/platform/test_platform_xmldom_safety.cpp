// Outside text given to the document must not make it open files or connections, expand
// entities without bound, or print anything.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/paths.h"
#include "xmldom_fixture.h"

using namespace xmldomtest;

namespace {

// Turns each char into one UTF-16 unit without decoding, which is right only for ASCII text.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

HRESULT LoadBytes(IXMLDOMDocument2* doc, const std::string& bytes)
{
    MemoryStream stream(bytes);
    // The variant holds a reference to a stream on this function's stack. It is declared after the
    // stream and so destroyed first; the document must not keep the stream beyond the load.
    ScopedVariant source = ScopedVariant::FromUnknown(&stream);
    return doc->load(source.get(), nullptr);
}

// A FIFO that a reader opening it would block on: a watcher notices such a reader (a
// non-blocking open for writing succeeds only while one is there) and lets it go on.
class FifoTrap {
public:
    explicit FifoTrap(const std::filesystem::path& path) : path_(path)
    {
        EXPECT_EQ(mkfifo(path_.c_str(), 0600), 0);
        // Started in the constructor body, when the FIFO exists and the two flags are initialised,
        // because the thread uses them at once.
        watcher_ = std::thread([this] {
            while (!stop_) {
                const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    opened_ = true;
                    const char text[] = "<x/>";
                    // The reader gets a tiny document and then end of file from the close, so a
                    // load that does open the trap comes back and fails the test instead of
                    // hanging it.
                    [[maybe_unused]] auto written = write(fd, text, sizeof(text) - 1);
                    close(fd);
                }
                // Keeps the loop from spinning, while a blocked reader waits only a few
                // milliseconds.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    ~FifoTrap()
    {
        // The flag must be set before the join, since the watcher loop ends on nothing else.
        stop_ = true;
        watcher_.join();
    }
    bool opened() const { return opened_; }

private:
    std::filesystem::path path_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> opened_{false};
    std::thread watcher_;
};

TEST(XmlDomSafety, DocumentTypesAndExternalEntitiesAreNeverLoaded)
{
    testsupport::TempDir dir;
    const std::string trap = (dir.path() / "trap").string();
    // Declared after dir, so the watcher is joined before the directory object goes away.
    FifoTrap fifo(dir.path() / "trap");
    // External entities, an external subset, a parameter entity, nested expansion and a bare
    // document type are all refused alike. In the nested case a is 10 characters, b 100, c 1,000
    // and d 10,000, so the text of r would grow to 20,000.
    const std::string cases[] = {
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + trap + "\">]><r>&x;</r>",
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"" + trap + "\">]><r>&x;</r>",
        "<!DOCTYPE r SYSTEM \"" + trap + "\"><r/>",
        "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + trap + "\"> %p;]><r/>",
        "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]><r>&d;&d;</r>",
        "<!DOCTYPE r><r/>",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        Ref<IXMLDOMDocument2> doc = NewDocument();
        // Both settings ask for external content, so the refusal is shown not to depend on them
        // being off.
        ASSERT_EQ(doc->put_resolveExternals(VARIANT_TRUE), S_OK);
        ASSERT_EQ(doc->put_validateOnParse(VARIANT_TRUE), S_OK);
        EXPECT_EQ(LoadBytes(doc.get(), text), S_FALSE);
        // The same text goes in again as a string, because load from a stream and loadXML are
        // separate entry points.
        EXPECT_EQ(LoadText(doc.get(), Wide(text).c_str()), S_FALSE);
        Ref<IXMLDOMElement> root;
        EXPECT_EQ(doc->get_documentElement(root.receive()), S_FALSE);
    }
    // An XInclude element is an element like any other.
    Ref<IXMLDOMDocument2> doc = NewDocument();
    EXPECT_EQ(LoadBytes(doc.get(), "<r xmlns:xi=\"http://www.w3.org/2001/XInclude\"><xi:include href=\"" + trap + "\"/></r>"),
              S_OK);
    Ref<IXMLDOMElement> root;
    ASSERT_EQ(doc->get_documentElement(root.receive()), S_OK);
    // Compared with the input character for character: a processed include would have replaced the
    // element or changed it.
    EXPECT_EQ(XmlOf(root.get()),
              Wide("<r xmlns:xi=\"http://www.w3.org/2001/XInclude\"><xi:include href=\"" + trap + "\"/></r>"));
    EXPECT_FALSE(fifo.opened());
}

TEST(XmlDomSafety, NoConnectionIsMade)
{
    // Non-blocking, so that accept below returns -1 at once when nobody is waiting.
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    // The port was left at 0, which lets the system choose a free one; getsockname reads back
    // which it was.
    socklen_t size = sizeof(address);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x";

    Ref<IXMLDOMDocument2> doc = NewDocument();
    EXPECT_EQ(LoadBytes(doc.get(), "<!DOCTYPE r SYSTEM \"" + url + "\"><r/>"), S_FALSE);
    EXPECT_EQ(LoadBytes(doc.get(), "<!DOCTYPE r [<!ENTITY x SYSTEM \"" + url + "\">]><r>&x;</r>"), S_FALSE);
    // A connection would wait in the listen queue, so one check after both loads covers them.
    EXPECT_EQ(accept(listener, nullptr, nullptr), -1) << "somebody connected";
    close(listener);
}

TEST(XmlDomSafety, NothingIsPrintedToStandardError)
{
    testsupport::TempDir dir;
    const std::filesystem::path capture = dir.path() / "stderr.txt";
    // Text already buffered must go to the real stderr and not into the capture.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int file = open(capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    // Redirecting the descriptor also catches output that bypasses the C++ streams, such as a
    // library's own fprintf.
    dup2(file, STDERR_FILENO);
    {
        // The inner block destroys the document while stderr is still redirected, so anything
        // printed during cleanup is caught too.
        Ref<IXMLDOMDocument2> doc = NewDocument();
        const char16_t* texts[] = {u"<a>", u"<a></b>", u"<!DOCTYPE a><a/>", u"&undefined;", u"<a b='1' b='2'/>",
                                   u"<a>&bogus;</a>", u"<?xml version='9.9' encoding='nonsense'?><a/>"};
        for (const char16_t* text : texts) {
            LoadText(doc.get(), text);
            LoadBytes(doc.get(), Narrow(text));
        }
        // The length is given because the string contains a zero byte, which would otherwise end
        // it early.
        LoadBytes(doc.get(), std::string("\xFF\xFE\x00\xD8", 4));
        // The queries need a loaded document to run against. Only the prefix p is bound below, so
        // "//q:a" also meets an undeclared prefix.
        ASSERT_EQ(LoadText(doc.get(), u"<a/>"), S_OK);
        SetProperty(doc.get(), u"SelectionNamespaces", u"xmlns:p='urn:p'");
        const char16_t* queries[] = {u"//a[", u"//q:a", u"unknownfunction()", u"//a[@x=]", u"count(", u"1 div"};
        for (const char16_t* query : queries) {
            SelectOne(doc.get(), query);
        }
    }
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(file);
    std::ifstream in(capture);
    std::stringstream printed;
    printed << in.rdbuf();
    EXPECT_EQ(printed.str(), "");
}

TEST(XmlDomSafety, DeepNestingIsRefusedNotCrashed)
{
    std::string text;
    // The result is well formed, 700,000 bytes with 100,000 open levels, so the refusal has to
    // come from the depth and not from a syntax error.
    for (int i = 0; i < 100000; ++i) {
        text += "<a>";
    }
    for (int i = 0; i < 100000; ++i) {
        text += "</a>";
    }
    Ref<IXMLDOMDocument2> doc = NewDocument();
    EXPECT_EQ(LoadBytes(doc.get(), text), S_FALSE);
}

}  // namespace
