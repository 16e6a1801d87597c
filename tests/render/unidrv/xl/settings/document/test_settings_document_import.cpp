// Imports of the document settings through the run that starts them: the value words of the paper,
// layout, duplex and quality elements, values that are refused (and then change nothing at all),
// lock-aware imports and the page-layout choice after them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "settings/devmode/feature_lock_state.h"
#include "settings_import_fixture.h"

namespace {

using settingstest::SettingsImportTest;

// One import that is either applied or leaves things as they were. The callbacks receive the
// fixture itself, so a case can set options, record fields and run flags before the import and
// read them afterwards.
struct ImportCase {
    const char* name;
    // Null when the fixture's own state is enough.
    std::function<void(SettingsImportTest&)> arrange;
    // The settings without their root element; the test puts a valid orientation change in front
    // of them.
    std::u16string body;
    bool taken;  // false: the document is refused and nothing may change
    // Called only for a document that is taken. Null when the orientation change is proof enough.
    std::function<void(SettingsImportTest&)> check;
};

// Without this, GoogleTest would print the raw bytes of the struct, function objects included.
void PrintTo(const ImportCase& c, std::ostream* out) { *out << c.name; }

class ImportEdgeCases : public SettingsImportTest, public ::testing::WithParamInterface<ImportCase> {};

// The layout options most cases need: n-up, binding, poster and mirror.
void OfferLayouts(SettingsImportTest& t)
{
    // The last argument is the option selected at the start: one page per sheet, no binding, no
    // poster, no mirror. A second call puts these selections back, which a loop further down
    // relies on.
    t.Offer("JobNUpAllDocumentsContiguously", {"1", "2", "4", "6", "9", "16"}, "1");
    t.Offer("JobBindAllDocuments", {"NONE", "Fold"}, "NONE");
    t.Offer("PagePosterEnabled", {"OFF", "ON"}, "OFF");
    t.Offer("Mirror", {"OFF", "ON"}, "OFF");
}

// Limits come in pairs: scaling 400 is taken and 401 refused, quality 100 taken and 101 refused.
// Cut to 16 bits, 65586 and 65536 would become 50 and 0, so they show that the range is checked on
// the full number. A plus sign is accepted where a number is stored, but "+3" is not the option
// "3". The long comment takes 1398000 x 3 = 4194000 bytes, which leaves 304 below 4 MiB for the
// markup.
const ImportCase kImportCases[] = {
    {"PaperWordInAnyCase", [](SettingsImportTest& t) { t.Offer("PaperSize", {"LETTER", "A4"}, "A4"); },
     u"<PaperSettings><PaperSize value=\"letter\"/></PaperSettings>", true,
     [](SettingsImportTest& t) { EXPECT_EQ("LETTER", t.helper.selected["PaperSize"]); }},
    {"PaperSourceWordInOtherCaseIgnored",
     [](SettingsImportTest& t) { t.Offer("InputBin", {"QndTray1", "QndTray2"}, "QndTray1"); },
     u"<PaperSettings><PaperSource value=\"tray2\"/></PaperSettings>", true,
     [](SettingsImportTest& t) { EXPECT_EQ("QndTray1", t.helper.selected["InputBin"]); }},
    {"FourUpWithMinimumLock", OfferLayouts,
     u"<PageLayout><NUpSettings><PagesPerSheetSetting value=\"On\"/><PagesPerSheet value=\"4+\"/></NUpSettings>"
     u"</PageLayout>",
     true,
     [](SettingsImportTest& t) {
         // "4+" is split: the 4 selects the option and goes into the record, and the plus sets the
         // minimum mark.
         EXPECT_EQ("4", t.helper.selected["JobNUpAllDocumentsContiguously"]);
         EXPECT_EQ(1, t.record->NUpLockIsMinimum);
         EXPECT_EQ(4, t.record->NUpPagesPerSheetSetting);
         // In the low two bits 0x01 marks the normal layout and 0x02 n-up; booklet and poster
         // leave both clear.
         EXPECT_EQ(0x02, t.record->PageLayoutFlags & 0x03);
     }},
    {"MinimumMarkOnAnyWord", OfferLayouts,
     u"<PageLayout><NUpSettings><PagesPerSheetSetting value=\"On\"/><PagesPerSheet value=\"1+\"/></NUpSettings>"
     u"</PageLayout>",
     true,
     [](SettingsImportTest& t) {
         // The mark is taken from the plus sign even though the count beside it is not kept.
         EXPECT_EQ(1, t.record->NUpLockIsMinimum);
         // The n-up layout never keeps one page per sheet.
         EXPECT_EQ("2", t.helper.selected["JobNUpAllDocumentsContiguously"]);
     }},
    {"BookletIsOneUpWithFold",
     [](SettingsImportTest& t) {
         // OfferLayouts selects "1", so the count is raised to 4 afterwards; otherwise the "1"
         // expected below would prove nothing.
         OfferLayouts(t);
         t.helper.selected["JobNUpAllDocumentsContiguously"] = "4";
     },
     u"<PageLayout><NUpSettings><PagesPerSheet value=\"Booklet\"/></NUpSettings>"
     u"<BookletSettings><Booklet value=\"On\"/></BookletSettings></PageLayout>",
     true,
     [](SettingsImportTest& t) {
         EXPECT_EQ("1", t.helper.selected["JobNUpAllDocumentsContiguously"]);
         EXPECT_EQ("Fold", t.helper.selected["JobBindAllDocuments"]);
         // Neither normal nor n-up is marked: the booklet shows in the binding option instead.
         EXPECT_EQ(0, t.record->PageLayoutFlags & 0x03);
     }},
    // A booklet the selection takes is one page per sheet, whatever count the document gave.
    {"BookletTakenBySelectionIsOneUp", OfferLayouts,
     u"<PageLayout><NUpSettings><PagesPerSheet value=\"4\"/></NUpSettings>"
     u"<BookletSettings><Booklet value=\"On\"/></BookletSettings></PageLayout>",
     true,
     [](SettingsImportTest& t) {
         EXPECT_EQ("1", t.helper.selected["JobNUpAllDocumentsContiguously"]);
         EXPECT_EQ("Fold", t.helper.selected["JobBindAllDocuments"]);
     }},
    // A locked booklet is found whatever the case of the selected option's keyword.
    {"LockedBookletInOtherCaseStays",
     [](SettingsImportTest& t) {
         OfferLayouts(t);
         // Replaces the binding options just offered with a lower-case spelling, which is also the
         // selected one. The lock on 124, the booklet's, still has to be matched to it.
         t.Offer("JobBindAllDocuments", {"NONE", "fold"}, "fold");
         SetFeatureLockState(t.record.get(), 124, u"global");
     },
     u"<PageLayout><Normal value=\"On\"/></PageLayout>", true,
     [](SettingsImportTest& t) {
         // The document has the normal layout on, which would have been chosen if the locked
         // booklet had been missed.
         EXPECT_EQ("fold", t.helper.selected["JobBindAllDocuments"]);
     }},
    // Lock states from the DEVMODE, but not lock-aware: the document's lock words are not taken,
    // so the layout locked in the DEVMODE stays.
    {"LockedLayoutStaysInAnImportThatIsNotLockAware",
     [](SettingsImportTest& t) {
         OfferLayouts(t);
         // This flag does not make the import lock-aware. That is the last argument of Import,
         // which the test running this table leaves out.
         t.run.lockStatesFromDevmode = 1;
         t.record->PageLayoutFlags = 0x01;
         SetFeatureLockState(t.record.get(), 125, u"global");
     },
     u"<PageLayout><Normal value=\"Off\"/><BookletSettings><Booklet value=\"On\" locked=\"global\"/>"
     u"</BookletSettings></PageLayout>",
     true,
     [](SettingsImportTest& t) {
         // The document turns the booklet on with a global lock. As that word does not count here,
         // the lock on 125 decides and keeps the normal layout, flag 0x01.
         EXPECT_EQ("NONE", t.helper.selected["JobBindAllDocuments"]);
         EXPECT_EQ(0x01, t.record->PageLayoutFlags & 0x03);
         EXPECT_EQ(LockState::Global, GetFeatureLockState(t.record.get(), 125));
     }},
    {"DuplexNoneWhileDuplexAutoIsVertical",
     [](SettingsImportTest& t) {
         t.Offer("JobDuplexSupport", {"USEPRINTER", "AUTO", "NONE"}, "AUTO");
         // Starts at HORIZONTAL, so that VERTICAL has to come from the import. With AUTO selected
         // above, the word "None" is not taken literally.
         t.Offer("Duplex", {"NONE", "VERTICAL", "HORIZONTAL"}, "HORIZONTAL");
     },
     u"<Duplex><DuplexType value=\"None\"/></Duplex>", true,
     [](SettingsImportTest& t) { EXPECT_EQ("VERTICAL", t.helper.selected["Duplex"]); }},
    {"DuplexTypeWhileDuplexOffIsNone",
     [](SettingsImportTest& t) {
         t.Offer("JobDuplexSupport", {"USEPRINTER", "AUTO", "NONE"}, "NONE");
         // The reverse of the case before: duplex is off, so the word "Horizontal" cannot turn it
         // on, and the VERTICAL selected here gives way to NONE.
         t.Offer("Duplex", {"NONE", "VERTICAL", "HORIZONTAL"}, "VERTICAL");
     },
     u"<Duplex><DuplexType value=\"Horizontal\"/></Duplex>", true,
     [](SettingsImportTest& t) { EXPECT_EQ("NONE", t.helper.selected["Duplex"]); }},
    {"ScalingInRange", nullptr, u"<PaperSettings><Resizing><Scaling value=\"400\"/></Resizing></PaperSettings>",
     true, [](SettingsImportTest& t) { EXPECT_EQ(400, t.publicDevmode.dmScale); }},
    {"ScalingWithoutDmScale", [](SettingsImportTest& t) { t.publicDevmode.dmFields &= ~DM_SCALE; },
     u"<PaperSettings><Resizing><Scaling value=\"50\"/></Resizing></PaperSettings>", true,
     [](SettingsImportTest& t) { EXPECT_EQ(100, t.publicDevmode.dmScale); }},
    {"ScalingZero", nullptr, u"<PaperSettings><Resizing><Scaling value=\"0\"/></Resizing></PaperSettings>", false,
     nullptr},
    {"Scaling401", nullptr, u"<PaperSettings><Resizing><Scaling value=\"401\"/></Resizing></PaperSettings>", false,
     nullptr},
    {"CopiesAsThreeHundredZeros", nullptr,
     u"<Copies><NumCopies value=\"" + std::u16string(300, u'0') + u"\"/></Copies>", false, nullptr},
    {"CopiesWithTrailingText", nullptr, u"<Copies><NumCopies value=\"12abc\"/></Copies>", false, nullptr},
    {"CompressionQuality100", nullptr,
     u"<ImageCompression><JobImageCompressionQualityValue value=\"100\"/></ImageCompression>", true,
     [](SettingsImportTest& t) { EXPECT_EQ(100, t.record->JobImageCompressionQualityValue); }},
    {"CompressionQuality101", nullptr,
     u"<ImageCompression><JobImageCompressionQualityValue value=\"101\"/></ImageCompression>", false, nullptr},
    {"CompressionQualityWithPlusSign", nullptr,
     u"<ImageCompression><JobImageCompressionQualityValue value=\"+100\"/></ImageCompression>", true,
     [](SettingsImportTest& t) { EXPECT_EQ(100, t.record->JobImageCompressionQualityValue); }},
    {"CopiesWithPlusSign", nullptr, u"<Copies><NumCopies value=\"+3\"/></Copies>", true,
     [](SettingsImportTest& t) { EXPECT_EQ(3, t.publicDevmode.dmCopies); }},
    {"ColourBalanceWithPlusSign", [](SettingsImportTest& t) { t.Offer("JobCbRedCyn", {"0"}, "0"); },
     u"<Quality><ColorInformation><ColorBalance><CyanAdjustment value=\"+5\"/></ColorBalance></ColorInformation>"
     u"</Quality>",
     true, [](SettingsImportTest& t) { EXPECT_EQ(5, t.record->JobCbRedCyn); }},
    {"JustUnderFourMiBInUtf8", nullptr, u"<!--" + std::u16string(1398000, u'\u0800') + u"-->", true, nullptr},
    {"CompressionQuality65586", nullptr,
     u"<ImageCompression><JobImageCompressionQualityValue value=\"65586\"/></ImageCompression>", false, nullptr},
    {"CompressionQuality65536", nullptr,
     u"<ImageCompression><JobImageCompressionQualityValue value=\"65536\"/></ImageCompression>", false, nullptr},
    {"CompressionQualityNegative", nullptr,
     u"<ImageCompression><JobImageCompressionQualityValue value=\"-1\"/></ImageCompression>", false, nullptr},
    {"ColourBalanceAtItsEnd", [](SettingsImportTest& t) { t.Offer("JobCbRedCyn", {"0"}, "0"); },
     u"<Quality><ColorInformation><ColorBalance><CyanAdjustment value=\"-5\"/></ColorBalance></ColorInformation>"
     u"</Quality>",
     true, [](SettingsImportTest& t) { EXPECT_EQ(-5, t.record->JobCbRedCyn); }},
    {"ColourBalance300", [](SettingsImportTest& t) { t.Offer("JobCbRedCyn", {"0"}, "0"); },
     u"<Quality><ColorInformation><ColorBalance><CyanAdjustment value=\"300\"/></ColorBalance></ColorInformation>"
     u"</Quality>",
     false, nullptr},
    {"NumericOptionThatIsAnOption", [](SettingsImportTest& t) { t.Offer("JobRGBBrightness", {"-3", "0", "3"}, "0"); },
     u"<Quality><ColorInformation><RGBCorrection><Brightness value=\"-3\"/></RGBCorrection></ColorInformation>"
     u"</Quality>",
     true, [](SettingsImportTest& t) { EXPECT_EQ("-3", t.helper.selected["JobRGBBrightness"]); }},
    {"NumericOptionWithPlusSign", [](SettingsImportTest& t) { t.Offer("JobRGBBrightness", {"-3", "0", "3"}, "0"); },
     u"<Quality><ColorInformation><RGBCorrection><Brightness value=\"+3\"/></RGBCorrection></ColorInformation>"
     u"</Quality>",
     false, nullptr},
    {"NumericOptionTheFeatureLacks",
     [](SettingsImportTest& t) { t.Offer("JobRGBBrightness", {"-3", "0", "3"}, "0"); },
     u"<Quality><ColorInformation><RGBCorrection><Brightness value=\"7\"/></RGBCorrection></ColorInformation>"
     u"</Quality>",
     false, nullptr},
    {"NumericOptionOfTwelveCharacters",
     [](SettingsImportTest& t) { t.Offer("JobRGBBrightness", {"-3", "0", "3"}, "0"); },
     u"<Quality><ColorInformation><RGBCorrection><Brightness value=\"-12345678901\"/></RGBCorrection>"
     u"</ColorInformation></Quality>",
     false, nullptr},
};

TEST_P(ImportEdgeCases, TakesOrRefusesTheValue)
{
    const ImportCase& c = GetParam();
    // Calling an empty std::function throws, so cases without an arrangement have to be skipped.
    if (c.arrange) {
        c.arrange(*this);
    }
    // A change the refused documents also carry: it must not survive their refusal.
    Offer("Orientation", {"PORTRAIT", "LANDSCAPE_CC90"}, "PORTRAIT");
    // The valid change stands first, so a refusal in c.body comes after a value that could already
    // have been applied.
    const std::u16string body = u"<PageOrientation><Orientation value=\"Landscape\"/></PageOrientation>" + c.body;
    // Taken after the arrangement and the offered orientation, so that these do not count as
    // changes made by the import.
    const auto selectionsBefore = helper.selected;
    const auto bytesBefore = DevmodeBytes();

    const SettingsDocumentResult result = Import(body);

    if (c.taken) {
        EXPECT_EQ(S_OK, result.status) << result.error;
        // Proves that the document was applied, also for a case without a check of its own.
        EXPECT_EQ("LANDSCAPE_CC90", helper.selected["Orientation"]);
        if (c.check) {
            c.check(*this);
        }
    } else {
        EXPECT_EQ(E_INVALIDARG, result.status);
        // Only the case's own value is reported; the valid orientation beside it is not listed as
        // refused.
        EXPECT_EQ(1u, result.refused.size());
        EXPECT_EQ(selectionsBefore, helper.selected);
        // Comparing bytes also catches a change in a field that the case does not mention.
        EXPECT_EQ(bytesBefore, DevmodeBytes());
    }
}

// The case names become test names, so they have to be unique and may not contain spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Words, ImportEdgeCases, ::testing::ValuesIn(kImportCases),
                         [](const ::testing::TestParamInfo<ImportCase>& info) { return info.param.name; });

// Documents that are refused as a whole, before any value is looked at.
struct BadDocument {
    const char* name;
    // A complete document with its root, unlike the body of an ImportCase.
    std::u16string text;
    const char* fault;  // a part of the message
};

void PrintTo(const BadDocument& c, std::ostream* out) { *out << c.name; }

class BadDocuments : public SettingsImportTest, public ::testing::WithParamInterface<BadDocument> {};

TEST_P(BadDocuments, ChangeNothingAndSayWhy)
{
    Offer("Orientation", {"PORTRAIT", "LANDSCAPE_CC90"}, "PORTRAIT");
    const auto selectionsBefore = helper.selected;
    const auto bytesBefore = DevmodeBytes();

    // Called directly and not through Import, because the root and the text around it are what
    // these cases vary.
    const SettingsDocumentResult result = ImportSettingsDocument(run, GetParam().text, FALSE);

    // Any failure code will do; the message below tells the causes apart.
    EXPECT_TRUE(FAILED(result.status));
    EXPECT_NE(std::string::npos, result.error.find(GetParam().fault)) << result.error;
    EXPECT_EQ(selectionsBefore, helper.selected);
    EXPECT_EQ(bytesBefore, DevmodeBytes());
}

// A valid change carried by the bad documents except the empty one, so that a partly applied
// document would show in the selection.
const std::u16string kLandscape = u"<PageOrientation><Orientation value=\"Landscape\"/></PageOrientation>";

// 4 MiB is 4194304 bytes. The comment of x characters fills that by itself and the markup goes
// beyond it. The U+0800 comment has only 1398102 characters but takes 4194306 bytes. The NUL is
// added as a string of one character, since a literal would be cut off there. The value of 250
// characters is one longer than a value may be.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadDocuments,
    ::testing::Values(
        BadDocument{"NotWellFormed", u"<DocumentSettings>" + kLandscape, "not well-formed"},
        BadDocument{"WrongRoot", u"<PrinterSettings>" + kLandscape + u"</PrinterSettings>", "root element"},
        BadDocument{"RootInOtherCase", u"<documentsettings>" + kLandscape + u"</documentsettings>", "root element"},
        BadDocument{"DocumentTypeDeclaration",
                    u"<!DOCTYPE DocumentSettings [<!ENTITY x \"Landscape\">]><DocumentSettings>" + kLandscape +
                        u"</DocumentSettings>",
                    "document type declaration"},
        BadDocument{"LargerThanFourMiB",
                    u"<DocumentSettings>" + kLandscape + u"<!--" + std::u16string(4u << 20, u'x') + u"-->" +
                        u"</DocumentSettings>",
                    "larger than 4 MiB"},
        // Counted in UTF-8 bytes: U+0800 takes three.
        BadDocument{"LargerThanFourMiBInUtf8",
                    u"<DocumentSettings>" + kLandscape + u"<!--" + std::u16string((4u << 20) / 3 + 1, u'\u0800') +
                        u"--></DocumentSettings>",
                    "larger than 4 MiB"},
        BadDocument{"Empty", u"", "not well-formed"},
        // The text is counted, not ended by its first NUL.
        BadDocument{"NulAfterTheRoot",
                    u"<DocumentSettings>" + kLandscape + u"</DocumentSettings>" + std::u16string(1, u'\0') +
                        u"<<<junk",
                    "not well-formed"},
        BadDocument{"ValueLongerThanAValueHolds",
                    u"<DocumentSettings>" + kLandscape + u"<PageOrientation><Orientation value=\"" +
                        std::u16string(250, u'L') + u"\"/></PageOrientation></DocumentSettings>",
                    "cannot be taken"}),
    [](const ::testing::TestParamInfo<BadDocument>& info) { return info.param.name; });

TEST_F(SettingsImportTest, AValueIsTakenWholeUpToTheLongestAValueHolds)
{
    const std::u16string longest(249, u'x');
    const std::u16string tooLong(250, u'x');
    // Both imports in this test are refused, so the wording of the refusal has to tell which of
    // the two limits was met.
    SettingsDocumentResult result = Import(u"<RFID><RFIDData value=\"" + longest + u"\"/></RFID>");
    // 249 characters reach the element's own rule (RFID data holds 24), which names its limit.
    ASSERT_EQ(1u, result.refused.size());
    EXPECT_NE(std::string::npos, result.refused[0].find("RFIDData")) << result.refused[0];
    result = Import(u"<RFID><RFIDData value=\"" + tooLong + u"\"/></RFID>");
    // Ends the test on a wrong count, since refused[0] is read next.
    ASSERT_EQ(1u, result.refused.size());
    // The message gives the true length, 250, so the value was measured whole and not first cut to
    // 249.
    EXPECT_EQ("RFIDData: a value of 250 characters is longer than the 249 a value may hold", result.refused[0]);
}

// Document files: UTF-8 bytes, never replaced, and no other declared encoding.
struct DocumentBytes {
    const char* name;
    // A std::string, so that NUL bytes can be part of the content.
    std::string bytes;
    const char* fault;  // null: taken
};

void PrintTo(const DocumentBytes& c, std::ostream* out) { *out << c.name; }

class DocumentFiles : public SettingsImportTest, public ::testing::WithParamInterface<DocumentBytes> {};

TEST_P(DocumentFiles, AreReadAsUtf8Only)
{
    Offer("Orientation", {"PORTRAIT", "LANDSCAPE_CC90"}, "PORTRAIT");
    const auto bytesBefore = DevmodeBytes();
    // The bytes go in undecoded, so a fault is found by the import and not by a conversion in the
    // test.
    const SettingsDocumentResult result = ImportSettingsDocumentUtf8(run, GetParam().bytes, FALSE);
    if (GetParam().fault == nullptr) {
        EXPECT_EQ(S_OK, result.status) << result.error;
        EXPECT_EQ("LANDSCAPE_CC90", helper.selected["Orientation"]);
        // A file that is taken has no fault to look for, and the null pointer must not reach find
        // below.
        return;
    }
    EXPECT_TRUE(FAILED(result.status));
    EXPECT_NE(std::string::npos, result.error.find(GetParam().fault)) << result.error;
    // The bad bytes often stand after the orientation element, so PORTRAIT shows that nothing was
    // applied before the fault was found.
    EXPECT_EQ("PORTRAIT", helper.selected["Orientation"]);
    EXPECT_EQ(bytesBefore, DevmodeBytes());
}

// The literal is split before "cher" because a hex escape takes in every hex digit that follows,
// and c is one. C3 A4 is a valid two-byte sequence, so the accepted files are not pure ASCII.
const std::string kLandscapeBytes =
    "<DocumentSettings><PageOrientation><Orientation value=\"Landscape\"/></PageOrientation>"
    "<BinNames><Bin1 value=\"F\xC3\xA4""cher\"/></BinNames></DocumentSettings>";

// Offsets count from 0. In the Latin-1 case 0xE4 is byte 109, and the 'c' after it cannot continue
// a UTF-8 sequence. ED A0 80 would be the surrogate U+D800 and C0 AF an overlong '/'; both start
// at byte 21. E2 82 lacks its third byte. The UTF-16 text is given its length, 6, because it
// contains NULs.
INSTANTIATE_TEST_SUITE_P(
    Bytes, DocumentFiles,
    ::testing::Values(
        DocumentBytes{"Utf8", kLandscapeBytes, nullptr},
        DocumentBytes{"Utf8WithByteOrderMark", "\xEF\xBB\xBF" + kLandscapeBytes, nullptr},
        DocumentBytes{"DeclaredUtf8InAnyCase", "<?xml version=\"1.0\" encoding='utf-8'?>" + kLandscapeBytes, nullptr},
        DocumentBytes{"Latin1Byte",
                      "<DocumentSettings><PageOrientation><Orientation value=\"Landscape\"/></PageOrientation>"
                      "<BinNames><Bin1 value=\"F\xE4""cher\"/></BinNames></DocumentSettings>",
                      "not UTF-8: byte 109"},
        DocumentBytes{"EncodedSurrogate", "<DocumentSettings a=\"\xED\xA0\x80\"/>", "not UTF-8: byte 21"},
        DocumentBytes{"OverlongSlash", "<DocumentSettings a=\"\xC0\xAF\"/>", "not UTF-8: byte 21"},
        DocumentBytes{"CutAtTheEnd", kLandscapeBytes + "\xE2\x82", "not UTF-8"},
        DocumentBytes{"Utf16", std::string("\xFF\xFE<\0D\0", 6), "not UTF-8: byte 0"},
        DocumentBytes{"DeclaresLatin1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + kLandscapeBytes,
                      "declares the encoding \"ISO-8859-1\""},
        DocumentBytes{"DeclaresUtf16", "<?xml version=\"1.0\" encoding = \"UTF-16\"?>" + kLandscapeBytes,
                      "declares the encoding \"UTF-16\""},
        // A name that only starts with UTF-8 is another encoding.
        DocumentBytes{"DeclaresUtf8x", "<?xml version=\"1.0\" encoding=\"UTF-8x\"?>" + kLandscapeBytes,
                      "declares the encoding \"UTF-8x\""},
        DocumentBytes{"DeclaresUtf80", "<?xml version=\"1.0\" encoding='utf-80'?>" + kLandscapeBytes,
                      "declares the encoding \"utf-80\""}),
    [](const ::testing::TestParamInfo<DocumentBytes>& info) { return info.param.name; });

// Takes the lock states from the DEVMODE. Its tests also pass TRUE to Import, so that the lock
// words in the document count as well.
class LockAwareImport : public SettingsImportTest {
protected:
    void SetUp() override
    {
        SettingsImportTest::SetUp();
        run.lockStatesFromDevmode = 1;
        Offer("Orientation", {"PORTRAIT", "LANDSCAPE_CC90"}, "PORTRAIT");
        Offer("Collate", {"OFF", "ON"}, "OFF");
        OfferLayouts(*this);
    }
};

TEST_F(LockAwareImport, StoresTheDocumentsLockWords)
{
    struct Case {
        std::u16string word;
        LockState orientation;
    };
    // Lock words are matched by case: "Global" is not "global" and gives Unlocked, the same as
    // "unlocked".
    for (const Case& c : {Case{u"global", LockState::Global}, Case{u"Global", LockState::Unlocked},
                          Case{u"local", LockState::Local}, Case{u"unlocked", LockState::Unlocked}}) {
        // Locks the orientation before each pass, so that Local and Unlocked have to be written by
        // the import. 19 is the lock of the orientation and 57, read below, that of collation.
        SetFeatureLockState(record.get(), 19, u"global");
        const SettingsDocumentResult result =
            Import(u"<PageOrientation><Orientation value=\"Landscape\" locked=\"" + c.word +
                       u"\"/></PageOrientation><Copies><Collate value=\"On\" locked=\"local\"/></Copies>",
                   TRUE);
        ASSERT_EQ(S_OK, result.status) << result.error;
        EXPECT_EQ(c.orientation, GetFeatureLockState(record.get(), 19)) << settingstest::Narrow(c.word);
        EXPECT_EQ(LockState::Local, GetFeatureLockState(record.get(), 57));
    }
    // The orientation was locked before each import and still took the document's value, so in a
    // lock-aware import that earlier lock does not hold the value back.
    EXPECT_EQ("LANDSCAPE_CC90", helper.selected["Orientation"]);
    EXPECT_EQ("ON", helper.selected["Collate"]);
}

TEST_F(LockAwareImport, TheLayoutLockedGlobalAmongThoseOnIsChosen)
{
    // The normal layout is on as well and comes first, but it has no lock, so the booklet's global
    // lock decides.
    const SettingsDocumentResult result =
        Import(u"<PageLayout><Normal value=\"On\"/><BookletSettings><Booklet value=\"On\" locked=\"global\"/>"
               u"</BookletSettings></PageLayout>",
               TRUE);
    ASSERT_EQ(S_OK, result.status) << result.error;
    EXPECT_EQ("Fold", helper.selected["JobBindAllDocuments"]);
    EXPECT_EQ(0, record->PageLayoutFlags & 0x03);
    // The lock that decided the choice is also stored in the record.
    EXPECT_EQ(LockState::Global, GetFeatureLockState(record.get(), 124));
}

TEST_F(LockAwareImport, WithoutAGlobalLockTheLayoutLockedLocalAmongThoseOnIsChosen)
{
    // No layout is locked global here, so the poster's local lock is enough to win over the normal
    // layout, which has none.
    const SettingsDocumentResult result =
        Import(u"<PageLayout><Normal value=\"On\"/><PosterSettings><Poster value=\"On\" locked=\"local\"/>"
               u"</PosterSettings></PageLayout>",
               TRUE);
    ASSERT_EQ(S_OK, result.status) << result.error;
    EXPECT_EQ("ON", helper.selected["PagePosterEnabled"]);
    // The poster is marked by its own option, so the normal bit is clear although the document has
    // that layout on.
    EXPECT_EQ(0, record->PageLayoutFlags & 0x03);
}

TEST_F(LockAwareImport, EveryLayoutOffGivesTheNormalLayoutWithOnePage)
{
    // Starts as four-up with flag 0x02, so both the count and the flag have to be changed back.
    helper.selected["JobNUpAllDocumentsContiguously"] = "4";
    record->PageLayoutFlags = 0x02;
    const SettingsDocumentResult result =
        Import(u"<PageLayout><Normal value=\"Off\"/><Mirroring value=\"Off\"/><NUpSettings>"
               u"<PagesPerSheetSetting value=\"Off\"/></NUpSettings><PosterSettings><Poster value=\"Off\"/>"
               u"</PosterSettings></PageLayout>",
               TRUE);
    ASSERT_EQ(S_OK, result.status) << result.error;
    // With no layout on, normal is the fallback: 0x02 gives way to 0x01, and the count goes from 4
    // to 1.
    EXPECT_EQ(0x01, record->PageLayoutFlags & 0x03);
    EXPECT_EQ("1", helper.selected["JobNUpAllDocumentsContiguously"]);
    EXPECT_EQ("NONE", helper.selected["JobBindAllDocuments"]);
}

TEST_F(SettingsImportTest, ALockedLayoutStaysAndOnlyItsGroupIsTaken)
{
    OfferLayouts(*this);
    Offer("JobBookletCover", {"OFF", "ON"}, "OFF");
    // The booklet has to be selected as well as locked. One that is locked but not selected is
    // passed over, as in ALayoutLockedAgainstImportIsPassedOver.
    helper.selected["JobBindAllDocuments"] = "Fold";
    record->PageLayoutFlags = 0;
    SetFeatureLockState(record.get(), 124, u"global");
    // The document turns the normal layout on and the booklet off, and neither is followed. The
    // cover belongs to the booklet's own group, so it is taken.
    const SettingsDocumentResult result =
        Import(u"<PageLayout><Normal value=\"On\"/><BookletSettings><Booklet value=\"Off\"/>"
               u"<BookletCover value=\"On\"/></BookletSettings></PageLayout>");
    ASSERT_EQ(S_OK, result.status) << result.error;
    EXPECT_EQ("Fold", helper.selected["JobBindAllDocuments"]);
    EXPECT_EQ("ON", helper.selected["JobBookletCover"]);
    // The normal layout must not be marked beside the booklet that stayed.
    EXPECT_EQ(0, record->PageLayoutFlags & 0x01);
}

TEST_F(SettingsImportTest, ALockedPosterStays)
{
    OfferLayouts(*this);
    // The poster's side of the same rule, with lock 75: it is selected and locked, so "Off" in the
    // document does not remove it.
    helper.selected["PagePosterEnabled"] = "ON";
    record->PageLayoutFlags = 0;
    SetFeatureLockState(record.get(), 75, u"global");
    const SettingsDocumentResult result =
        Import(u"<PageLayout><Normal value=\"On\"/><PosterSettings><Poster value=\"Off\"/></PosterSettings>"
               u"</PageLayout>");
    ASSERT_EQ(S_OK, result.status) << result.error;
    EXPECT_EQ("ON", helper.selected["PagePosterEnabled"]);
    EXPECT_EQ(0, record->PageLayoutFlags & 0x01);
}

// Booklet and poster both on in the document, neither selected yet: the one whose own lock bit
// (booklet 124, poster 75) is set is passed over.
TEST_F(SettingsImportTest, ALayoutLockedAgainstImportIsPassedOver)
{
    struct Case {
        FeatureId locked;
        const char* binding;
        const char* poster;
    };
    // With 124 locked the poster is chosen and the binding stays NONE; with 75 locked the booklet
    // is chosen and the poster stays OFF. A fixed preference for one of the two would fail one
    // pass.
    for (const Case& c : {Case{124, "NONE", "ON"}, Case{75, "Fold", "OFF"}}) {
        SCOPED_TRACE(c.locked);
        // The previous pass leaves a layout selected, and once locked a selected layout stays, so
        // the selections have to go back first.
        OfferLayouts(*this);
        // Puts the record back to its defaults, so that the lock of the previous pass does not
        // carry over. The flags and the new lock are set after it, or they would be overwritten.
        WritePrivateDevmodeDefaults(&publicDevmode, *record);
        record->PageLayoutFlags = 0;
        SetFeatureLockState(record.get(), c.locked, u"global");
        const SettingsDocumentResult result =
            Import(u"<PageLayout><BookletSettings><Booklet value=\"On\"/></BookletSettings>"
                   u"<PosterSettings><Poster value=\"On\"/></PosterSettings></PageLayout>");
        ASSERT_EQ(S_OK, result.status) << result.error;
        EXPECT_EQ(c.binding, helper.selected["JobBindAllDocuments"]);
        EXPECT_EQ(c.poster, helper.selected["PagePosterEnabled"]);
    }
}

TEST_F(SettingsImportTest, ADocumentWithoutPageLayoutLeavesTheLayout)
{
    OfferLayouts(*this);
    // Starts as four-up, a state that differs from the normal layout an import could fall back to.
    helper.selected["JobNUpAllDocumentsContiguously"] = "4";
    record->PageLayoutFlags = 0x02;
    const SettingsDocumentResult result = Import(u"<Copies><NumCopies value=\"3\"/></Copies>");
    ASSERT_EQ(S_OK, result.status) << result.error;
    // Shows that the document was applied, so the layout below was left alone and not merely never
    // reached.
    EXPECT_EQ(3, publicDevmode.dmCopies);
    EXPECT_EQ("4", helper.selected["JobNUpAllDocumentsContiguously"]);
    // Compares the whole flag word and not just its low two bits, as nothing in it may change.
    EXPECT_EQ(0x02, record->PageLayoutFlags);
}

}  // namespace
