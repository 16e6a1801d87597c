// The escapes whose answers ask the model: the snapshot is created on first need from the
// printer's driver files (and tried again after a failed load), answers without a snapshot, and
// the predicates' answers for given selections and model contents.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "escapes_fixture.h"
#include "pjl_test_fixture.h"
#include "plugin/escapes/ensure_gdl_snapshot.h"
#include "snapshot_printer.h"
#include "standin/spooler_forms.h"

namespace {

using escapestest::EscapeFixture;
using escapestest::kUnidrvAnswer;
using escapestest::Untouched;

// A model with the features and options a test lists and the tray, bin and feed answers it sets.
class ModelSnapshot final : public GdlSnapshot {
public:
    // A model has just what is listed here; whatever a test leaves out is answered as missing.
    std::set<std::string> features;
    std::set<std::pair<std::string, std::string>> options;
    BOOL trayFaceUp = FALSE;
    BOOL binFaceUp = FALSE;
    BOOL feedReversed = FALSE;

    HRESULT FeatureExists(const char* feature) override
    {
        // The null check must come first, because count would build a std::string from the
        // pointer.
        return feature != nullptr && features.count(feature) != 0 ? S_OK : E_FAIL;
    }
    HRESULT OptionExists(const char* feature, const char* option, ULONG_PTR) override
    {
        return feature != nullptr && option != nullptr && options.count({feature, option}) != 0 ? S_OK : E_FAIL;
    }
    BOOL IsSourceTrayFaceUp() override { return trayFaceUp; }
    BOOL IsOutputBinFaceUp() override { return binFaceUp; }
    BOOL IsFeedDirectionReversed() override { return feedReversed; }
};

class ModelEscapes : public EscapeFixture {
protected:
    // Puts a snapshot in place of the device's present one, which is deleted first; deleting a
    // null pointer does nothing. From then on the device record holds it, so a test must not
    // delete it while it is still installed. The reference keeps the concrete type, which lets the
    // test go on changing the model's fields.
    template <typename Snapshot>
    Snapshot& Install(Snapshot* snapshot)
    {
        delete pdev().snapshot;
        pdev().snapshot = snapshot;
        return *snapshot;
    }
    DWORD AskDword(ULONG code, ULONG cjIn = 0, const void* pvIn = nullptr)
    {
        // Neither 0 nor 1, so an answer that was never written fails the comparison.
        DWORD out = 0xFFFFFFFF;
        EXPECT_EQ(Escape(code, cjIn, pvIn, sizeof out, &out), 4u);
        return out;
    }
};

// One question to the model: the selections, model contents and input that are set up, and the
// answer they must give.
struct ModelCase {
    const char* name;
    ULONG code;
    // Bytes of the answer: 4 for a DWORD, 1 for a BYTE.
    ULONG width;
    std::map<std::string, std::string> selections;
    std::vector<std::string> features;
    std::vector<std::pair<std::string, std::string>> options;
    BYTE holes;  // NumberOfHolePunch
    // Left empty, the test sends a single input byte instead of a two-byte code.
    std::optional<WORD> paperCode;
    DWORD expected;
};
void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }

// Rows that expect 1 stand beside near misses that change one condition. Manual duplex needs the
// MANUAL selection, the option in the model and no installed duplexer; an installed fold unit
// counts only if the model has the feature. Paper code 9 finds the offered A4, while code 8 fails
// because only A4 is offered.
const ModelCase kModelCases[] = {
    {"ManualDuplex", 0x1000D, 4, {{"JobDuplexSupport", "MANUAL"}, {"Duplexer", "NotInstalled"}}, {},
     {{"JobDuplexSupport", "MANUAL"}}, 0, {}, 1},
    {"ManualDuplexWithADuplexer", 0x1000D, 4, {{"JobDuplexSupport", "MANUAL"}, {"Duplexer", "Installed"}}, {},
     {{"JobDuplexSupport", "MANUAL"}}, 0, {}, 0},
    {"ManualDuplexTheModelLacks", 0x1000D, 4, {{"JobDuplexSupport", "MANUAL"}}, {}, {}, 0, {}, 0},
    {"FoldInstalled", 0x10021, 4, {{"Fold", "Installed"}}, {"Fold"}, {}, 0, {}, 1},
    {"FoldInstalledOnAModelWithout", 0x10021, 4, {{"Fold", "Installed"}}, {}, {}, 0, {}, 0},
    {"FoldNotInstalled", 0x10021, 4, {{"Fold", "NotInstalled"}}, {"Fold"}, {}, 0, {}, 0},
    {"PosterOffWhileStapling", 0x10014, 4,
     {{"PagePosterEnabled", "True"}, {"Staple", "Installed"}, {"JobStapleAllDocuments", "UpperLeft"}}, {"Staple"},
     {}, 0, {}, 0},
    {"PaperCodeA4", 0x10060, 4, {}, {"PaperSize"}, {{"PaperSize", "A4"}}, 0, WORD{9}, 1},
    {"PaperCodeA3NotOffered", 0x10060, 4, {}, {"PaperSize"}, {{"PaperSize", "A4"}}, 0, WORD{8}, 0},
    {"PaperCodeNotInTheTable", 0x10060, 4, {}, {"PaperSize"}, {{"PaperSize", "A4"}}, 0, WORD{5}, 0},
    {"PaperCodeNotGiven", 0x10060, 4, {}, {"PaperSize"}, {{"PaperSize", "A4"}}, 0, std::nullopt, 0},
    {"Stapling", 0x1006E, 1, {{"Staple", "Installed"}, {"JobStapleAllDocuments", "UpperLeft"}}, {"Staple"}, {}, 0,
     {}, 1},
    {"StaplingNone", 0x1006E, 1, {{"Staple", "Installed"}, {"JobStapleAllDocuments", "NONE"}}, {"Staple"}, {}, 0,
     {}, 0},
    {"Punching", 0x1006F, 1, {{"HolePunch", "Installed"}}, {"HolePunch"}, {}, 2, {}, 1},
    {"PunchingOff", 0x1006F, 1, {{"HolePunch", "Installed"}}, {"HolePunch"}, {}, 4, {}, 0},
};

class ModelAnswer : public ModelEscapes, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(ModelAnswer, Value)
{
    const ModelCase& c = GetParam();
    ModelSnapshot& model = Install(new ModelSnapshot());
    model.features.insert(c.features.begin(), c.features.end());
    model.options.insert(c.options.begin(), c.options.end());
    helper_.settings.insert(c.selections.begin(), c.selections.end());
    // For the punching rows this decides the answer: 2 gives 1 and 4 gives 0, with the same unit
    // installed.
    pdm().NumberOfHolePunch = c.holes;
    // A paper code given in one byte is no paper code.
    const BYTE code[2] = {static_cast<BYTE>(c.paperCode.value_or(0)), static_cast<BYTE>(c.paperCode.value_or(0) >> 8)};
    // Two bytes, low byte first, form a paper code: 9 is sent as 9, 0. Rows without a code send
    // one byte, also to escapes that are not about paper.
    const ULONG cjIn = c.paperCode ? 2 : 1;

    std::vector<BYTE> out = Untouched(4);
    EXPECT_EQ(Escape(c.code, cjIn, code, c.width, out.data()), c.width);
    // Cleared first because a one-byte answer fills only the lowest byte of the value.
    DWORD value = 0;
    std::memcpy(&value, out.data(), c.width);
    EXPECT_EQ(value, c.expected);
    // A snapshot that is already there is used, not replaced by one loaded from the printer.
    EXPECT_EQ(pdev().snapshot, &model);
}

// Row names end up in the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Table, ModelAnswer, ::testing::ValuesIn(kModelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelEscapes, FacingAndFeedAreOneUnlessTheModelSaysOtherwise)
{
    struct Case {
        ULONG code;
        // A pointer to member lets each row name the flag that belongs to its code.
        BOOL ModelSnapshot::*flag;
    };
    const Case cases[] = {{0x10042, &ModelSnapshot::trayFaceUp},
                          {0x10043, &ModelSnapshot::binFaceUp},
                          {0x10044, &ModelSnapshot::feedReversed}};
    ModelSnapshot& model = Install(new ModelSnapshot());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Flags of earlier rows stay TRUE, so the 1 expected here also shows that each code looks
        // at its own flag only.
        model.*c.flag = FALSE;
        EXPECT_EQ(AskDword(c.code), 1u);
        model.*c.flag = TRUE;
        EXPECT_EQ(AskDword(c.code), 0u);
    }
}

// The test printer has no driver files: no snapshot can be loaded for it.
TEST_F(ModelEscapes, WithoutASnapshotTheAnswersOfAModelWithoutTheFeatures)
{
    // With a fitting model these selections would give 1 for manual duplex, folding and stapling;
    // the missing snapshot alone turns them to 0.
    helper_.settings = {{"JobDuplexSupport", "MANUAL"}, {"Duplexer", "NotInstalled"}, {"Fold", "Installed"},
                        {"Staple", "Installed"}, {"JobStapleAllDocuments", "UpperLeft"}};
    const WORD a4 = 9;
    EXPECT_EQ(AskDword(0x1000D), 0u);
    EXPECT_EQ(AskDword(0x10021), 0u);
    EXPECT_EQ(AskDword(0x10060, sizeof a4, &a4), 0u);
    // Facing and feed answer 1 here, the same as for a model whose flags are all FALSE.
    EXPECT_EQ(AskDword(0x10042), 1u);
    EXPECT_EQ(AskDword(0x10043), 1u);
    EXPECT_EQ(AskDword(0x10044), 1u);
    BYTE stapling = 0xEE;
    EXPECT_EQ(Escape(0x1006E, 0, nullptr, 1, &stapling), 1u);
    EXPECT_EQ(stapling, 0);
    EXPECT_EQ(pdev().snapshot, nullptr);
}

TEST_F(ModelEscapes, PaperInfoForTheFitToPageForm)
{
    auto& model = Install(new pjltest::PjlTestSnapshot());
    model.horizontalUnits = 1200;
    model.verticalUnits = 1200;
    model.optionForName[u"A4"] = "A4";
    // Sizes in units of 1200 to the inch, as set above: 9900 / 1200 = 8.25, 14100 / 1200 = 11.75,
    // 9600 / 1200 = 8 and 13800 / 1200 = 11.5.
    model.paper["A4"] = {9900, 14100, 9600, 13800};
    pjltest::SetField(pdm().FitToPageSizeName, u"A4");

    std::vector<BYTE> out = Untouched(150);
    // The record is 132 bytes, starting with the name, and then four floats: 132 + 16 = 148. The
    // buffer has two bytes more, so the one behind the record can be checked.
    EXPECT_EQ(Escape(0x1002E, 0, nullptr, 150, out.data()), 148u);
    EXPECT_EQ(out[148], escapestest::kUntouched);
    WCHAR name[3] = {};
    std::memcpy(name, out.data(), sizeof name);
    EXPECT_EQ(std::u16string(name), u"A4");
    float sizes[4] = {};
    std::memcpy(sizes, out.data() + 132, sizeof sizes);
    EXPECT_FLOAT_EQ(sizes[0], 8.25f);
    EXPECT_FLOAT_EQ(sizes[1], 11.75f);
    EXPECT_FLOAT_EQ(sizes[2], 8.0f);
    EXPECT_FLOAT_EQ(sizes[3], 11.5f);

    // Without room for the record, or without a form to describe, the code is Unidrv's.
    out = Untouched(148);
    EXPECT_EQ(Escape(0x1002E, 0, nullptr, 147, out.data()), kUnidrvAnswer);
    // Now the room is sufficient and only the empty form name is left as the reason to pass the
    // code on.
    pjltest::SetField(pdm().FitToPageSizeName, u"");
    EXPECT_EQ(Escape(0x1002E, 0, nullptr, 148, out.data()), kUnidrvAnswer);
    EXPECT_TRUE(escapestest::AllUntouched(out));
    EXPECT_EQ(UnidrvEscapes(), (std::vector<ULONG>{0x1002E, 0x1002E}));
}

TEST_F(ModelEscapes, FormSupportedForTheFitToPageName)
{
    Install(new pjltest::PjlTestSnapshot());
    standin::AddForm(standin::FormDefinition::Make(FORM_USER, u"Office Letter", 215900, 279400));
    pjltest::SetField(pdm().FitToPageSizeName, u"Office Letter");
    EXPECT_EQ(AskDword(0x1002D), 1u);
    // No form of this name was added, so the earlier 1 was not simply the answer to any name.
    pjltest::SetField(pdm().FitToPageSizeName, u"Office Legal");
    EXPECT_EQ(AskDword(0x1002D), 0u);
}

TEST_F(ModelEscapes, AFitToPageNameFillingItsFieldIsReadWithinIt)
{
    Install(new pjltest::PjlTestSnapshot());
    const std::u16string full(65, u'F');
    standin::AddForm(standin::FormDefinition::Make(FORM_USER, full, 215900, 279400));
    // Copies 65 letters and no terminating zero, so only the field's length ends the name.
    std::copy(full.begin(), full.end(), pdm().FitToPageSizeName);
    // The field behind the name holds a letter too: a name read past its field would be longer.
    pdm().FitToPagePaperCode = u'F';
    pdm().PosterOverlapAmount = 0;
    // The answer is 1 only if exactly 65 letters are looked up; a name of 66 would match no form.
    EXPECT_EQ(AskDword(0x1002D), 1u);
}

// The sample snapshot's printer, and the test printer, which has no driver files.
class FirstNeed : public ModelEscapes {
protected:
    // Opens the sample printer but leaves the device on the test printer, so a test chooses
    // through UseSnapshotPrinter when a load can succeed. The macro is needed because a fatal
    // failure inside Add would end only Add.
    void SetUp() override
    {
        ModelEscapes::SetUp();
        ASSERT_NO_FATAL_FAILURE(snapshotPrinter_.Add());
        printer_ = snapshotPrinter_.handle();
        helper_.settings = {{"JobDuplexSupport", "MANUAL"}, {"Duplexer", "NotInstalled"}};
    }
    void TearDown() override
    {
        // The device gets its own handle back before the sample printer is closed, so that the
        // base teardown does not work with a closed handle.
        device_.device.hPrinter = device_.printerHandle;
        snapshotPrinter_.Close();
        ModelEscapes::TearDown();
    }
    void UseSnapshotPrinter() { device_.device.hPrinter = printer_; }

    hookstest::SnapshotPrinter snapshotPrinter_;
    HANDLE printer_ = nullptr;
};

TEST_F(FirstNeed, AnEscapeThatNeedsTheModelLoadsItOnce)
{
    UseSnapshotPrinter();
    ASSERT_EQ(pdev().snapshot, nullptr);
    // The sample model has the option MANUAL of JobDuplexSupport.
    EXPECT_EQ(AskDword(0x1000D), 1u);
    GdlSnapshot* loaded = pdev().snapshot;
    ASSERT_NE(loaded, nullptr);
    // The snapshot carries the handle from the DEVOBJ, which shows that it was made for the sample
    // printer.
    EXPECT_EQ(loaded->printer, printer_);
    EXPECT_EQ(AskDword(0x1000D), 1u);
    // The same pointer after the second question means that nothing was loaded again.
    EXPECT_EQ(pdev().snapshot, loaded);
    // The document start keeps it.
    ASSERT_TRUE(DrvStartDoc(surface(), nullptr, 1));
    EXPECT_EQ(pdev().snapshot, loaded);
}

TEST_F(FirstNeed, EvenWithoutAnOutputBufferTheModelIsLoaded)
{
    UseSnapshotPrinter();
    // A pure size query has the side effect too: it answers 4 and leaves a snapshot behind.
    EXPECT_EQ(Escape(0x10042, 0, nullptr, 0, nullptr), 4u);
    EXPECT_NE(pdev().snapshot, nullptr);
}

TEST_F(FirstNeed, EscapesThatDoNotNeedTheModelLeaveItUnloaded)
{
    UseSnapshotPrinter();
    // Three of these codes also stand in the model table above, yet they do not load a snapshot
    // themselves. The printer could supply one, so the null pointer below means that no load took
    // place, not that one failed.
    for (ULONG code : {0x10014u, 0x1006Eu, 0x1006Fu, 0x10004u}) {
        DWORD out = 0;
        EXPECT_NE(Escape(code, 0, nullptr, sizeof out, &out), 0u);
    }
    EXPECT_EQ(pdev().snapshot, nullptr);
}

TEST_F(FirstNeed, AFailedLoadIsTriedAgain)
{
    // The test printer is still in use, so this load fails. The pointer stays null and the failure
    // is not remembered, which lets the next question succeed.
    EXPECT_EQ(AskDword(0x1000D), 0u);
    EXPECT_EQ(pdev().snapshot, nullptr);
    UseSnapshotPrinter();
    EXPECT_EQ(AskDword(0x1000D), 1u);
    EXPECT_NE(pdev().snapshot, nullptr);
}

TEST_F(FirstNeed, EnsureLeavesAnExistingSnapshotAndMissingRecordsAlone)
{
    // A load could succeed on this printer, so an unchanged pointer below is not just the result
    // of missing driver files.
    UseSnapshotPrinter();
    ModelSnapshot& model = Install(new ModelSnapshot());
    EnsureGdlSnapshot(&pdev(), &device_.device);
    EXPECT_EQ(pdev().snapshot, &model);
    EnsureGdlSnapshot(nullptr, &device_.device);
    // Deleted and cleared by hand, since the device would otherwise keep a dangling pointer and
    // the next call would take it for an existing snapshot.
    delete pdev().snapshot;
    pdev().snapshot = nullptr;
    EnsureGdlSnapshot(&pdev(), nullptr);
    EXPECT_EQ(pdev().snapshot, nullptr);
}

}  // namespace
