// The administrator's lock document: read from the printer data value "PrinterLockSettings",
// refused when it is not a safe, well-formed document, and asked for the lock word of a setting.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "settings/document/printer_lock_settings.h"
#include "settings/document/settings_schema.h"
#include "settings_document_fixture.h"
#include "standin/spooler.h"
#include "standin/xmldom.h"
#include "win/com.h"
#include "win/strsafe.h"

namespace {

using settingstest::LoadDocumentElement;
using settingstest::Narrow;

// Three outcomes live here: Tray2 is local, Tray3, HardDisk and PageProtect are global, and Tray4
// is present but has no locked attribute. PageProtect sits directly under the root while HardDisk
// sits under InstallableOptions, so lookups can show that a name counts only along its own path.
// The declared encoding has to agree with the 16-bit characters in which the text is stored.
const char16_t* const kLockDocument =
    u"<?xml version='1.0' encoding='UTF-16'?>"
    u"<PrinterLocks>"
    u"<InstallableOptions><Trays><Tray2 locked='local'/><Tray3 locked='global'/><Tray4/></Trays>"
    u"<HardDisk locked='global'/></InstallableOptions>"
    u"<PageProtect locked='global'/>"
    u"</PrinterLocks>";

// The size is in bytes, two for each character. Copying one character past size() is allowed
// because c_str() ends in a NUL, so an empty text with a terminator gives two zero bytes. NULs
// inside the text are copied too, since the length comes from size().
std::vector<BYTE> Utf16Bytes(const std::u16string& text, bool withTerminator)
{
    std::vector<BYTE> bytes((text.size() + (withTerminator ? 1 : 0)) * sizeof(char16_t));
    std::memcpy(bytes.data(), text.c_str(), bytes.size());
    return bytes;
}

class LockDocument : public ::testing::Test {
protected:
    void SetUp() override { standin::ResetSpooler(); }
    void TearDown() override
    {
        standin::ResetSpooler();
        // The document classes are process-wide state that a test may have switched off, so they
        // are restored here for whichever test runs next.
        standin::ResetXmlDocumentClasses();
    }

    // A new printer whose printer data holds these values; its handle.
    HANDLE PrinterWith(std::vector<standin::PrinterDataValue> data)
    {
        // The counter keeps names apart within one test, which may hold several printers at once:
        // "Lock Printer A", then "Lock Printer B". It restarts at A for each test because the
        // fixture object is new and SetUp has emptied the spooler.
        const std::u16string name = u"Lock Printer " + std::u16string(1, static_cast<char16_t>(u'A' + count_++));
        standin::PrinterDefinition printer;
        printer.name = name;
        printer.data = std::move(data);
        EXPECT_TRUE(standin::AddPrinter(printer));
        // OpenPrinterW takes a non-const string, hence the writable copy. The checks are EXPECT
        // because ASSERT cannot be used in a function that returns a value. The caller closes the
        // returned handle.
        std::u16string mutableName = name;
        HANDLE handle = nullptr;
        EXPECT_TRUE(OpenPrinterW(mutableName.data(), &handle, nullptr));
        return handle;
    }

    HANDLE PrinterWithBytes(std::vector<BYTE> bytes)
    {
        return PrinterWith({standin::PrinterDataValue::Binary(kPrinterLockSettingsValueName, std::move(bytes))});
    }

    static std::u16string StateOf(IXMLDOMElement* document, const char16_t* path, const char16_t* name)
    {
        // The buffer starts with a wrong word, so an answer of "unlocked" must really have been
        // written. The call is expected to return 1 even when the setting is not found, so callers
        // can tell the cases apart only by the word.
        WCHAR buffer[kSettingsTextCapacity] = u"garbage";
        EXPECT_EQ(1, GetLockDocumentState(document, path, name, buffer, kSettingsTextCapacity));
        return buffer;
    }

private:
    int count_ = 0;
};

TEST_F(LockDocument, LoadsTheValueAndAnswersTheLockWordOfEachSetting)
{
    HANDLE printer = PrinterWith({standin::PrinterDataValue::String(kPrinterLockSettingsValueName, kLockDocument)});
    IXMLDOMElement* loaded = nullptr;
    ASSERT_TRUE(LoadPrinterLockSettings(printer, &loaded));
    DomRef<IXMLDOMElement> document(loaded);
    ASSERT_TRUE(document);

    struct Case {
        const char16_t* path;
        const char16_t* name;
        const char16_t* word;
    };
    // Path and name are joined into one query relative to the root element, which is why each
    // non-empty path ends in a slash and none names PrinterLocks.
    const Case cases[] = {
        {u"InstallableOptions/Trays/", u"Tray2", u"local"},
        {u"InstallableOptions/Trays/", u"Tray3", u"global"},
        {u"InstallableOptions/Trays/", u"Tray4", u"unlocked"},  // no attribute
        {u"InstallableOptions/Trays/", u"Tray5", u"unlocked"},  // absent
        {u"InstallableOptions/", u"HardDisk", u"global"},
        {u"", u"PageProtect", u"global"},                      // a top-level device setting
        {u"", u"HardDisk", u"unlocked"},                       // only along its own path
        {u"installableoptions/Trays/", u"Tray3", u"unlocked"},  // names match exactly
        {u"InstallableOptions/Trays/", u"tray3", u"unlocked"},
        {nullptr, u"PageProtect", u"unlocked"},  // a row without a lock path
        {u"", nullptr, u"unlocked"},
        {u"InstallableOptions/Trays/", u"Tray2[", u"unlocked"},  // a query that does not parse
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::u16string(c.word), StateOf(document.get(), c.path, c.name))
            << (c.path ? Narrow(c.path) : "null") << (c.name ? Narrow(c.name) : "null");
    }
    EXPECT_EQ(u"unlocked", StateOf(nullptr, u"InstallableOptions/Trays/", u"Tray2"));
    // Without a buffer there is nowhere to put the word, yet the result is still 1.
    EXPECT_EQ(1, GetLockDocumentState(document.get(), u"", u"PageProtect", nullptr, kSettingsTextCapacity));
    ClosePrinter(printer);
}

TEST_F(LockDocument, TakesTheTextUpToItsFirstNulOrTheEndOfTheValue)
{
    const std::u16string text = kLockDocument;
    // The tail after the NUL would make the document malformed if it were parsed, so loading
    // succeeds only when reading stops at the NUL.
    std::vector<BYTE> afterNul = Utf16Bytes(text + u'\0' + u"<not xml", false);
    std::vector<BYTE> oddLength = Utf16Bytes(text, false);
    // One extra byte is half a character. It must be dropped, not joined with whatever lies behind
    // the value.
    oddLength.push_back(0x41);
    const std::vector<std::vector<BYTE>> values = {
        Utf16Bytes(text, true),
        Utf16Bytes(text, false),  // no terminator in the value
        afterNul,
        oddLength,
    };
    for (size_t i = 0; i < values.size(); ++i) {
        HANDLE printer = PrinterWithBytes(values[i]);
        IXMLDOMElement* loaded = nullptr;
        ASSERT_TRUE(LoadPrinterLockSettings(printer, &loaded)) << "value " << i;
        DomRef<IXMLDOMElement> document(loaded);
        EXPECT_EQ(u"global", StateOf(document.get(), u"", u"PageProtect")) << "value " << i;
        ClosePrinter(printer);
    }
}

TEST_F(LockDocument, RefusesMissingEmptyMalformedAndUnsafeValues)
{
    const std::string utf8 = "<PrinterLocks><PageProtect locked='global'/></PrinterLocks>";
    struct Case {
        const char* name;
        bool present;
        std::vector<BYTE> bytes;
    };
    // Each row fails for its own reason. The 8-bit row is well-formed as bytes, but read as 16-bit
    // characters on a little-endian machine its first two bytes, 0x3C and 0x50, become 0x503C
    // instead of '<'. The last row has no entity and is otherwise well-formed, which shows that a
    // document type alone is enough for refusal.
    const std::vector<Case> cases = {
        {"missing", false, {}},
        {"empty", true, {}},
        {"only a terminator", true, Utf16Bytes(u"", true)},
        {"not closed", true, Utf16Bytes(u"<PrinterLocks><PageProtect locked='global'>", true)},
        {"two roots", true, Utf16Bytes(u"<A/><B/>", true)},
        {"text only", true, Utf16Bytes(u"global", true)},
        {"8-bit text", true, std::vector<BYTE>(utf8.begin(), utf8.end())},
        {"external entity", true,
         Utf16Bytes(u"<!DOCTYPE PrinterLocks [<!ENTITY e SYSTEM 'file:///etc/passwd'>]>"
                    u"<PrinterLocks><PageProtect locked='&e;'/></PrinterLocks>",
                    true)},
        {"document type", true, Utf16Bytes(u"<!DOCTYPE PrinterLocks><PrinterLocks/>", true)},
    };
    for (const Case& c : cases) {
        std::vector<standin::PrinterDataValue> data;
        if (c.present) {
            data.push_back(standin::PrinterDataValue::Binary(kPrinterLockSettingsValueName, c.bytes));
        }
        HANDLE printer = PrinterWith(std::move(data));
        // A marker that is compared but never dereferenced. Starting from null would not show
        // whether a failed load left the caller's pointer alone or cleared it.
        auto* const untouched = reinterpret_cast<IXMLDOMElement*>(0x1234);
        IXMLDOMElement* loaded = untouched;
        EXPECT_FALSE(LoadPrinterLockSettings(printer, &loaded)) << c.name;
        EXPECT_EQ(untouched, loaded) << c.name;
        ClosePrinter(printer);
    }
    IXMLDOMElement* loaded = nullptr;
    EXPECT_FALSE(LoadPrinterLockSettings(nullptr, &loaded));
    HANDLE printer = PrinterWith({standin::PrinterDataValue::String(kPrinterLockSettingsValueName, kLockDocument)});
    EXPECT_FALSE(LoadPrinterLockSettings(printer, nullptr));
    ClosePrinter(printer);
}

TEST_F(LockDocument, NeedsTheNewestDocumentClass)
{
    HANDLE printer = PrinterWith({standin::PrinterDataValue::String(kPrinterLockSettingsValueName, kLockDocument)});
    // The class stays off until this object leaves scope at the end of the test, so the load below
    // runs without it although the printer's value is valid.
    standin::ScopedXmlDocumentClass off(standin::XmlDocumentClass::Document60, false);
    IXMLDOMElement* loaded = nullptr;
    EXPECT_FALSE(LoadPrinterLockSettings(printer, &loaded));
    EXPECT_EQ(nullptr, loaded);
    // No request for the older class means the load failed outright and did not fall back to it.
    EXPECT_EQ(0, standin::XmlDocumentCreateRequests(standin::XmlDocumentClass::Document30));
    ClosePrinter(printer);
}

TEST_F(LockDocument, InitialisesComOnlyForItsOwnDuration)
{
    HANDLE good = PrinterWith({standin::PrinterDataValue::String(kPrinterLockSettingsValueName, kLockDocument)});
    HANDLE bad = PrinterWithBytes(Utf16Bytes(u"<A>", true));
    // Both the success path and the parse-failure path must give back the COM initialisation they
    // took.
    for (HANDLE printer : {good, bad}) {
        IXMLDOMElement* loaded = nullptr;
        const bool result = LoadPrinterLockSettings(printer, &loaded);
        DomRef<IXMLDOMElement> document(loaded);
        EXPECT_EQ(printer == good, result);
        // Balanced: the thread's next initialisation is its first again.
        EXPECT_EQ(S_OK, CoInitialize(nullptr));
        CoUninitialize();
    }
    // A thread that had COM already keeps it.
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    IXMLDOMElement* loaded = nullptr;
    EXPECT_TRUE(LoadPrinterLockSettings(good, &loaded));
    DomRef<IXMLDOMElement> document(loaded);
    // CoInitialize returns S_OK for a thread's first initialisation and S_FALSE for a nested one.
    // S_FALSE here proves that the load did not release the test's own initialisation. Both
    // successful calls count, so two CoUninitialize calls follow.
    EXPECT_EQ(S_FALSE, CoInitialize(nullptr));
    CoUninitialize();
    CoUninitialize();
    ClosePrinter(good);
    ClosePrinter(bad);
}

TEST_F(LockDocument, AQueryThatDoesNotFitIsNotAskedRatherThanCut)
{
    // Cutting "A/" + 498 letters to 499 characters would reach the element of 497 letters.
    const std::u16string cutName(497, u'B');
    // With "A/" this makes 500 characters, one more than the longest query that is asked. The
    // shorter name is locked globally, so a cut query would answer "global" where "unlocked" is
    // expected.
    const std::u16string longName(498, u'B');
    const std::u16string fittingName(496, u'C');  // "A/" and 496 letters: 498 characters
    DomRef<IXMLDOMElement> document =
        LoadDocumentElement(u"<Locks><A><" + cutName + u" locked='global'/><" + longName + u" locked='global'/><" +
                            fittingName + u" locked='local'/></A></Locks>");
    ASSERT_TRUE(document);
    EXPECT_EQ(u"unlocked", StateOf(document.get(), u"A/", longName.c_str()));
    EXPECT_EQ(u"global", StateOf(document.get(), u"A/", cutName.c_str()));  // 499 characters: asked
    EXPECT_EQ(u"local", StateOf(document.get(), u"A/", fittingName.c_str()));
}

TEST_F(LockDocument, TheWordIsBoundedByTheCallersBuffer)
{
    const std::u16string longWord(300, u'g');
    DomRef<IXMLDOMElement> document =
        LoadDocumentElement(u"<Locks><Flash locked='" + longWord + u"'/></Locks>");
    ASSERT_TRUE(document);
    WCHAR small[6];
    // Six characters hold five letters and the terminator.
    GetLockDocumentState(document.get(), u"", u"Flash", small, 6);
    EXPECT_EQ(u"ggggg", std::u16string(small));
    WCHAR shorter[260];
    GetLockDocumentState(document.get(), u"", u"Flash", shorter, 260);
    // A buffer of 260 has room for 259 letters, but only 249 arrive: a second limit applies to the
    // word itself, whatever the caller offers.
    EXPECT_EQ(std::u16string(249, u'g'), std::u16string(shorter));
    WCHAR tiny[4];
    // The default word is cut in the same way. A caller that compares the result with "unlocked"
    // needs room for nine characters, terminator included.
    GetLockDocumentState(nullptr, u"", u"Flash", tiny, 4);
    EXPECT_EQ(u"unl", std::u16string(tiny));
}

}  // namespace
