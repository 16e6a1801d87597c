// The single lock operations: the answers of the disable operations in each layer, the device
// lock of one setting, the active page layout, the FeatureId of a preset member, and the preset
// lock state when a layer cannot hand the member list over.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "settings/devmode/feature_lock_state.h"
#include "settings/devmode/private_devmode.h"
#include "snapshot_getter_text.h"
#include "snapshot_locks_fixture.h"
#include "standin/spooler.h"
#include "win/errors.h"
#include "win/spooler.h"

namespace {

using gettertest::Attribute;
using gettertest::Option;
using lockstest::DisableWord;
using lockstest::Held;
using lockstest::Store;

// The starting words are chosen so that a write shows: Tray2 and Tray3 begin "TRUE" and can be
// enabled, the others begin "FALSE". Orientation has no "*DisableInUI?" at all. The last two names
// hold an apostrophe and, once the XML is read, a quotation mark, to test how names get into
// queries. PageProtect is left out on purpose, because the device lock test needs a locked setting
// that the snapshot lacks.
std::u16string OperationsSnapshot()
{
    return gettertest::SnapshotText(
        lockstest::LockableFeature(u"PaperSize", u"FALSE") + lockstest::LockableFeature(u"Orientation", nullptr) +
        lockstest::LockableFeature(u"Tray2", u"TRUE") + lockstest::LockableFeature(u"Tray3", u"TRUE") +
        lockstest::LockableFeature(
            u"JobPQPresets", u"FALSE",
            Attribute(u"*DefaultOption", u"PQ1") +
                Option(u"PQ1", Attribute(u"*Settings", u"PQ1 (Resolution.Qnd1200dpi,JobColorSaver.ON)"))) +
        lockstest::LockableFeature(u"Resolution", u"FALSE") + lockstest::LockableFeature(u"Tray2'x", u"FALSE") +
        lockstest::LockableFeature(u"Tray2&quot;x", u"FALSE"));
}

// The disable operations' answers.

struct DisableCase {
    const char* name;
    // Takes the snapshot by reference, so that one row can run against a fresh object for each of
    // the three ways of holding the stores.
    std::function<HRESULT(GdlSnapshot&)> call;
    bool documentForm;  // writes only a document
    HRESULT tree;       // answer when only a tree is held
    HRESULT document;   // when only a document is held
    // When both stores are held, the ordinary operations answer as the tree does and the document
    // forms as the document does.
    HRESULT both;
    const char16_t* feature;  // whose word follows, or null
    // The word the snapshot starts with. It is also the word expected afterwards in a store the
    // operation must leave alone.
    const char* before;
    const char* after;  // in the store written
};

// Built on the first call and then shared, so the index in a test's parameter means the same row
// in the test body and in the name generator. Rows can be added anywhere, since nothing refers to
// them by a fixed number.
const std::vector<DisableCase>& DisableCases()
{
    // With a tree, the ordinary operations answer S_OK even for index 147, a null name or an
    // absent feature. With only a document the same calls give E_INVALIDARG for a bad argument and
    // S_FALSE when a name finds no flag to write. The document forms check their arguments first:
    // with only a tree, index 147 is E_INVALIDARG, but a valid name is S_OK with nothing done.
    // Index 146 is still in range and, like 56, answers S_OK without naming a feature.
    static const std::vector<DisableCase> cases = {
        {"ByIndexPastTheTable", [](GdlSnapshot& s) { return s.SetDisableInUiByIndex(147, TRUE); }, false, S_OK,
         E_INVALIDARG, S_OK, nullptr, nullptr, nullptr},
        {"ByIndexInDocumentPastTheTable", [](GdlSnapshot& s) { return s.SetDisableInUiByIndexInDocument(147, TRUE); },
         true, E_INVALIDARG, E_INVALIDARG, E_INVALIDARG, nullptr, nullptr, nullptr},
        {"ByIndexInDocumentNegative", [](GdlSnapshot& s) { return s.SetDisableInUiByIndexInDocument(-1, TRUE); },
         true, E_INVALIDARG, E_INVALIDARG, E_INVALIDARG, nullptr, nullptr, nullptr},
        {"ByIndexTerminator", [](GdlSnapshot& s) { return s.SetDisableInUiByIndex(146, TRUE); }, false, S_OK, S_OK,
         S_OK, nullptr, nullptr, nullptr},
        {"ByIndexSettingWithoutKeyword", [](GdlSnapshot& s) { return s.SetDisableInUiByIndex(56, TRUE); }, false,
         S_OK, S_OK, S_OK, nullptr, nullptr, nullptr},
        {"ByNameNull", [](GdlSnapshot& s) { return s.SetDisableInUiByName(nullptr, TRUE); }, false, S_OK,
         E_INVALIDARG, S_OK, nullptr, nullptr, nullptr},
        {"ByNameInDocumentNull", [](GdlSnapshot& s) { return s.SetDisableInUiByNameInDocument(nullptr, TRUE); }, true,
         E_INVALIDARG, E_INVALIDARG, E_INVALIDARG, nullptr, nullptr, nullptr},
        {"ByNameEmpty", [](GdlSnapshot& s) { return s.SetDisableInUiByName(u"", TRUE); }, false, S_OK, S_OK, S_OK,
         nullptr, nullptr, nullptr},
        {"ByNameAbsentFeature", [](GdlSnapshot& s) { return s.SetDisableInUiByName(u"Absent", TRUE); }, false, S_OK,
         S_FALSE, S_OK, nullptr, nullptr, nullptr},
        {"ByNameWithApostropheChangesNoQuery",
         [](GdlSnapshot& s) { return s.SetDisableInUiByNameInDocument(u"PaperSize' or '1'='1", TRUE); }, true, S_OK,
         S_FALSE, S_FALSE, u"PaperSize", "FALSE", "FALSE"},
        {"ByNameWithApostropheFindsItsFeature",
         [](GdlSnapshot& s) { return s.SetDisableInUiByName(u"Tray2'x", TRUE); }, false, S_OK, S_OK, S_OK,
         u"Tray2'x", "FALSE", "TRUE"},
        {"ByNameWithQuotationMarkFindsItsFeature",
         [](GdlSnapshot& s) { return s.SetDisableInUiByNameInDocument(u"Tray2\"x", TRUE); }, true, S_OK, S_OK,
         S_OK, u"Tray2\"x", "FALSE", "TRUE"},
        {"ByNameWithBothQuotesChangesNoQuery",
         [](GdlSnapshot& s) { return s.SetDisableInUiByNameInDocument(u"Tray2'x\"]|//*[\"", TRUE); }, true, S_OK,
         S_FALSE, S_FALSE, u"Tray2'x", "FALSE", "FALSE"},
        {"ByNameWithoutTheAttribute", [](GdlSnapshot& s) { return s.SetDisableInUiByName(u"Orientation", TRUE); },
         false, S_OK, S_FALSE, S_OK, u"Orientation", "none", "none"},
        {"ByNameDisables", [](GdlSnapshot& s) { return s.SetDisableInUiByName(u"PaperSize", TRUE); }, false, S_OK,
         S_OK, S_OK, u"PaperSize", "FALSE", "TRUE"},
        {"ByNameEnables", [](GdlSnapshot& s) { return s.SetDisableInUiByName(u"Tray2", FALSE); }, false, S_OK, S_OK,
         S_OK, u"Tray2", "TRUE", "FALSE"},
        {"ByIndexDisables", [](GdlSnapshot& s) { return s.SetDisableInUiByIndex(0, TRUE); }, false, S_OK, S_OK, S_OK,
         u"PaperSize", "FALSE", "TRUE"},
        {"ByNameInDocumentDisables",
         [](GdlSnapshot& s) { return s.SetDisableInUiByNameInDocument(u"PaperSize", TRUE); }, true, S_OK, S_OK, S_OK,
         u"PaperSize", "FALSE", "TRUE"},
        {"ByIndexInDocumentDisables", [](GdlSnapshot& s) { return s.SetDisableInUiByIndexInDocument(0, TRUE); }, true,
         S_OK, S_OK, S_OK, u"PaperSize", "FALSE", "TRUE"},
    };
    return cases;
}

class DisableOperations : public ::testing::TestWithParam<std::tuple<Held, size_t>> {};

// Checks the answer and then both stores, because S_OK alone does not show that anything was
// written or where.
TEST_P(DisableOperations, AnswerAndChangeOnlyTheirStore)
{
    const Held held = std::get<0>(GetParam());
    const DisableCase& c = DisableCases()[std::get<1>(GetParam())];
    const std::unique_ptr<GdlSnapshot> snapshot = lockstest::MakeHeldSnapshot(held, OperationsSnapshot());
    ASSERT_NE(snapshot, nullptr);
    const HRESULT expected = held == Held::Tree ? c.tree : held == Held::Document ? c.document : c.both;
    EXPECT_EQ(c.call(*snapshot), expected);
    // Rows without a feature test only the answer, as there is no word to follow.
    if (c.feature == nullptr) {
        return;
    }
    // The ordinary operations write the tree when there is one, the document forms the document.
    const bool writesTree = !c.documentForm;
    const bool writesDocument = c.documentForm || !lockstest::HoldsTree(held);
    // ByNameInDocumentDisables on an object holding only a tree answers S_OK, yet PaperSize must
    // still read "FALSE" here, since that form never falls back to the tree.
    if (lockstest::HoldsTree(held)) {
        EXPECT_EQ(DisableWord(*snapshot, Store::Tree, c.feature), writesTree ? c.after : c.before);
    }
    // ByNameDisables on an object holding both turns the tree's word to "TRUE" and must leave the
    // document's at "FALSE". The two stores are not kept in step by these operations.
    if (lockstest::HoldsDocument(held)) {
        EXPECT_EQ(DisableWord(*snapshot, Store::Document, c.feature), writesDocument ? c.after : c.before);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DisableOperations,
                         ::testing::Combine(::testing::Values(Held::Tree, Held::Document, Held::Both),
                                            ::testing::Range<size_t>(0, DisableCases().size())),
                         [](const auto& info) {
                             // Every case runs for three kinds of object, so the kind goes in
                             // front of the case's name to keep the test names unique.
                             return std::string(lockstest::HeldName(std::get<0>(info.param))) + "_" +
                                    DisableCases()[std::get<1>(info.param)].name;
                         });

// One device setting's lock, the device locks' answers, the page layout and the preset members.

const char16_t* const kLockDocument =
    u"<?xml version='1.0' encoding='UTF-16'?><PrinterLocks>"
    u"<InstallableOptions><Trays><Tray2 locked='global'/><Tray3 locked='local'/></Trays></InstallableOptions>"
    u"<PageProtect locked='global'/>"
    u"</PrinterLocks>";

using LockOperations = lockstest::LockPrinterTest;

// Only the word "global" counts as locked: Tray3 is locked "local" and answers FALSE. The keyword
// is matched by exact case, so "tray2" finds nothing. Tray2 stands two levels below the root and
// PageProtect directly under it, and both are found.
TEST_F(LockOperations, DeviceSettingIsLockedOnlyWhenGlobal)
{
    // Holds neither a tree nor a document: the answer comes from the printer's lock document
    // alone.
    GdlSnapshot snapshot;
    snapshot.printer = Printer(kLockDocument);
    const struct {
        const char* keyword;
        BOOL locked;
    } cases[] = {
        {"Tray2", TRUE},         {"Tray3", FALSE},       {"tray2", FALSE},   {"PageProtect", TRUE},
        {"HardDisk", FALSE},     {"NotADevice", FALSE},  {nullptr, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword != nullptr ? c.keyword : "(null)");
        EXPECT_EQ(snapshot.IsDeviceSettingLocked(c.keyword), c.locked);
    }
    // A printer without a lock document locks nothing, so the same "Tray2" that was locked above
    // now answers FALSE.
    GdlSnapshot withoutDocument;
    withoutDocument.printer = Printer(nullptr);
    EXPECT_EQ(withoutDocument.IsDeviceSettingLocked("Tray2"), FALSE);
}

TEST_F(LockOperations, DocumentDeviceLocksAnswerTheirLastStep)
{
    // The last row's feature is not in the snapshot: its query finds nothing.
    const std::unique_ptr<GdlSnapshot> document = lockstest::MakeHeldSnapshot(Held::Document, OperationsSnapshot());
    ASSERT_NE(document, nullptr);
    document->printer = Printer(kLockDocument);
    // S_FALSE here does not mean that nothing was done. It is the answer of the last setting only,
    // and the earlier ones have been written by then, as Tray3 shows below.
    EXPECT_EQ(document->ApplyPrinterLockSettings(), S_FALSE);
    // Tray2 was "TRUE" from the start, so this alone would not prove a write. The next check does:
    // Tray3 goes from "TRUE" to "FALSE", because a setting that is not locked globally is enabled,
    // not skipped.
    EXPECT_EQ(DisableWord(*document, Store::Document, u"Tray2"), "TRUE");
    EXPECT_EQ(DisableWord(*document, Store::Document, u"Tray3"), "FALSE");  // locked "local"

    // Without a lock document nothing is done.
    const std::unique_ptr<GdlSnapshot> unlocked = lockstest::MakeHeldSnapshot(Held::Document, OperationsSnapshot());
    unlocked->printer = Printer(nullptr);
    EXPECT_EQ(unlocked->ApplyPrinterLockSettings(), S_OK);
    // Tray3 keeps its starting "TRUE". Treating a missing lock document as one without locks would
    // have enabled it.
    EXPECT_EQ(DisableWord(*unlocked, Store::Document, u"Tray3"), "TRUE");

    // Nor without a document, in an object holding only a tree: Tray3 would turn "FALSE" there.
    const std::unique_ptr<GdlSnapshot> tree = lockstest::MakeHeldSnapshot(Held::Tree, OperationsSnapshot());
    tree->printer = Printer(kLockDocument);
    // Calls the document step directly, since the general call could also serve the tree. S_OK
    // stands for nothing to do.
    EXPECT_EQ(tree->ApplyPrinterLockSettingsToDocument(), S_OK);
    EXPECT_EQ(DisableWord(*tree, Store::Tree, u"Tray3"), "TRUE");
}

// The rows fix the order in which layouts win: n-up, booklet, poster, mirror, then normal. Flag
// 0x02 means n-up and 0x01 normal; the others come from the owner's selections, whose options must
// match exactly. Mirror "On" therefore leaves the normal layout, 125, where "ON" gives 123. The
// state is 1 for a global lock, 2 for a local one and 0 for none.
TEST_F(LockOperations, PageLayoutLockNamesTheActiveLayout)
{
    struct Case {
        const char* name;
        BYTE layoutFlags;
        std::map<std::string, std::string> selected;
        const WCHAR* lockWord;  // of the layout expected
        LONG layout;            // -1: none, the output left alone
        LONG state;
    } const cases[] = {
        {"no layout", 0, {}, u"global", -1, 0},
        {"normal", 0x01, {}, u"global", 125, 1},
        {"normal, locked locally", 0x01, {}, u"local", 125, 2},
        {"normal, unlocked", 0x01, {}, u"unlocked", 125, 0},
        {"mirror", 0x01, {{"Mirror", "ON"}}, u"global", 123, 1},
        {"mirror in other case", 0x01, {{"Mirror", "On"}}, u"local", 125, 2},
        {"poster over mirror", 0x00, {{"Mirror", "ON"}, {"PagePosterEnabled", "ON"}}, u"global", 75, 1},
        {"booklet over poster", 0x00, {{"PagePosterEnabled", "ON"}, {"JobBindAllDocuments", "Fold"}}, u"local", 124,
         2},
        {"another binding", 0x00, {{"JobBindAllDocuments", "NONE"}}, u"global", -1, 0},
        {"n-up over everything", 0x02, {{"Mirror", "ON"}, {"JobBindAllDocuments", "Fold"}}, u"global", 127, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<PrivateDevmode> record = lockstest::EmptyLockSource();
        record->PageLayoutFlags = c.layoutFlags;
        // Only the expected layout is locked, so in the rows with a lock a wrong choice shows in
        // the state as well as in the id. The guard is needed because -1 is no FeatureId.
        if (c.layout != -1) {
            SetFeatureLockState(record.get(), static_cast<FeatureId>(c.layout), c.lockWord);
        }
        lockstest::Owner owner;
        owner.helper.selected = c.selected;
        GdlSnapshot snapshot;
        snapshot.lockSource = record.get();
        owner.Attach(snapshot);
        // A value that is neither a layout id nor -1, so an output left alone can be told from one
        // set to "none".
        LONG layout = -7;
        EXPECT_EQ(snapshot.GetPageLayoutLock(&layout), c.state);
        EXPECT_EQ(layout, c.layout == -1 ? -7 : c.layout);
        EXPECT_TRUE(owner.helper.outstandingTexts.empty());
    }
}

// The normal layout is active and locked globally, so with everything present the answer would be
// 1 and 125. Each 0 below is therefore caused by the one thing missing.
TEST_F(LockOperations, PageLayoutLockNeedsLockSourceOwnerAndOutput)
{
    std::unique_ptr<PrivateDevmode> record = lockstest::EmptyLockSource();
    record->PageLayoutFlags = 0x01;
    SetFeatureLockState(record.get(), 125, u"global");
    lockstest::Owner owner;
    GdlSnapshot snapshot;
    LONG layout = -7;
    snapshot.lockSource = record.get();
    EXPECT_EQ(snapshot.GetPageLayoutLock(&layout), 0);  // no owner
    owner.Attach(snapshot);
    // Without an output the answer is 0 even though the active layout is locked, so a caller that
    // wants only the state must still pass one.
    EXPECT_EQ(snapshot.GetPageLayoutLock(nullptr), 0);
    snapshot.lockSource = nullptr;
    EXPECT_EQ(snapshot.GetPageLayoutLock(&layout), 0);
    // Checked once at the end, which covers both calls that were given this output.
    EXPECT_EQ(layout, -7);
}

// Matching is exact: another case or a trailing blank finds nothing. JobPQPresets is the preset
// feature itself and not a member, so it has no id here. "Not found" has to be -1, because 0 is a
// FeatureId of its own.
TEST_F(LockOperations, PresetFeatureIdsCompareExactly)
{
    GdlSnapshot snapshot;
    const struct {
        const char* keyword;
        LONG id;
    } cases[] = {
        {"Resolution", 44},   {"resolution", -1},    {"JobColorSaver", 37}, {"JobRichBlack", 141},
        {"JobRGBCorrection", 23}, {"JobPQPresets", -1}, {"Resolution ", -1},  {"", -1},
        {nullptr, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword != nullptr ? c.keyword : "(null)");
        EXPECT_EQ(snapshot.GetPresetFeatureId(c.keyword), c.id);
    }
}

// A layer whose member list answers as told.
class SettingsAnswerSnapshot : public GdlSnapshot {
public:
    // The first answer asks for a larger buffer however large the last one was; the second reports
    // success but leaves the buffer as it was.
    enum class Answer { TooLongEveryTime, UnwrittenSuccess };
    Answer answer = Answer::TooLongEveryTime;
    // Counts the requests for a member list, so the tests can tell that retrying stops and that no
    // list was asked for.
    int calls = 0;

    HRESULT GetOptionAttribute(const char*, const char*, const char*, DWORD*, BYTE**, DWORD* size) override
    {
        ++calls;
        // Claims one byte without writing it. A caller that relied on the layer to terminate the
        // text would read whatever its buffer held before.
        if (answer == Answer::UnwrittenSuccess) {
            *size = 1;
            return S_OK;
        }
        *size = 600 + static_cast<DWORD>(calls);
        // The size grows with each call, 601 and then 602, so a buffer of exactly the size asked
        // for is again too small. A caller that retried until the text fitted would never finish.
        return E_OUTOFMEMORY;
    }
    // The default option of the presets, without writing it.
    HRESULT GetDefaultOption(const char*, char*, DWORD) override { return S_OK; }
};

TEST_F(LockOperations, MemberListThatCannotBeReadLocksThePreset)
{
    std::unique_ptr<PrivateDevmode> record = lockstest::EmptyLockSource();
    // No list is ever handed over here, so nothing can name id 0. Locking it catches an empty or
    // unknown keyword being taken for id 0, which would turn the 0 answers below into 1.
    SetFeatureLockState(record.get(), 0, u"global");
    lockstest::Owner owner;
    owner.helper.selected = {{"JobPQPresets", "PQ1"}};
    SettingsAnswerSnapshot snapshot;
    snapshot.lockSource = record.get();
    owner.Attach(snapshot);
    // Members that cannot be read might be locked, so the preset is reported as locked globally.
    EXPECT_EQ(snapshot.GetPresetLockState(), 1);
    EXPECT_EQ(snapshot.calls, 2);  // the buffer of its own size was asked for once

    // An unwritten list counts as an empty one: it has no members, so none is locked. This differs
    // from the failed read above, which locks.
    snapshot.answer = SettingsAnswerSnapshot::Answer::UnwrittenSuccess;
    EXPECT_EQ(snapshot.GetPresetLockState(), 0);
    // The custom preset's default that the layer did not write names no preset.
    owner.helper.selected = {{"JobPQPresets", "PQCUSTOM"}};
    // Reset so that the count below belongs to the custom preset alone.
    snapshot.calls = 0;
    EXPECT_EQ(snapshot.GetPresetLockState(), 0);
    // The default's keyword stays empty, so the lookup stops before it asks for a member list.
    EXPECT_EQ(snapshot.calls, 0);
    EXPECT_TRUE(owner.helper.outstandingTexts.empty());
}

// The steps build on one another in the same record and owner: each adds one condition to the
// state left by the last, so their order matters.
TEST_F(LockOperations, PresetLockStateIsTheFirstLockedMembers)
{
    for (Held held : {Held::Tree, Held::Document}) {
        SCOPED_TRACE(lockstest::HeldName(held));
        const std::unique_ptr<GdlSnapshot> snapshot = lockstest::MakeHeldSnapshot(held, OperationsSnapshot());
        ASSERT_NE(snapshot, nullptr);
        std::unique_ptr<PrivateDevmode> record = lockstest::EmptyLockSource();
        snapshot->lockSource = record.get();
        lockstest::Owner owner;
        EXPECT_EQ(snapshot->GetPresetLockState(), 0);  // no owner
        owner.Attach(*snapshot);
        EXPECT_EQ(snapshot->GetPresetLockState(), 0);  // no selection
        owner.helper.selected = {{"JobPQPresets", "PQ1"}};
        // A preset is selected and its members are read, but none of them is locked yet.
        EXPECT_EQ(snapshot->GetPresetLockState(), 0);
        // Resolution comes first in the list: its local lock is the answer over a later global one.
        SetFeatureLockState(record.get(), 37, u"global");
        // 37 is JobColorSaver, the second member of PQ1. Resolution before it is unlocked and is
        // passed over, so the answer is 1.
        EXPECT_EQ(snapshot->GetPresetLockState(), 1);
        SetFeatureLockState(record.get(), 44, u"local");
        EXPECT_EQ(snapshot->GetPresetLockState(), 2);
        // Both members are still locked, yet the answer falls to 0: when the owner cannot tell the
        // selected preset, there is none to judge. Only an unreadable member list or default
        // locks.
        owner.helper.getOptionAnswer = {{"JobPQPresets", E_FAIL}};
        EXPECT_EQ(snapshot->GetPresetLockState(), 0);
        EXPECT_TRUE(owner.helper.outstandingTexts.empty());
    }
}

TEST_F(LockOperations, CustomPresetWhoseDefaultCannotBeReadWholeIsLocked)
{
    // The custom preset counts the default preset's members; a default keyword too long to read
    // whole names no preset that can be trusted, so the lock fails closed.
    const struct {
        // The limit lies between 499 and 500 characters, which fits a 500-byte buffer that also
        // holds the terminating null. At 499 the default is read whole and its only member,
        // JobColorSaver, is unlocked, which gives 0.
        size_t length;
        LONG state;
    } cases[] = {{499, 0}, {500, 1}, {520, 1}};
    for (Held held : {Held::Tree, Held::Document}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(lockstest::HeldName(held)) + " " + std::to_string(c.length));
            // An ASCII letter takes one byte in UTF-8, so the length here is also the length in
            // bytes that the limit applies to.
            const std::u16string keyword(c.length, u'P');
            const std::unique_ptr<GdlSnapshot> snapshot = lockstest::MakeHeldSnapshot(
                held, gettertest::SnapshotText(
                          lockstest::LockableFeature(
                              u"JobPQPresets", u"FALSE",
                              Attribute(u"*DefaultOption", keyword) +
                                  Option(keyword, Attribute(u"*Settings", u"(JobColorSaver.ON)")) +
                                  Option(u"PQCUSTOM")) +
                          lockstest::LockableFeature(u"JobColorSaver", u"FALSE")));
            ASSERT_NE(snapshot, nullptr);
            // Nothing is locked in this record, so a 1 can come only from the default keyword that
            // could not be read whole.
            std::unique_ptr<PrivateDevmode> record = lockstest::EmptyLockSource();
            snapshot->lockSource = record.get();
            lockstest::Owner owner;
            owner.Attach(*snapshot);
            owner.helper.selected = {{"JobPQPresets", "PQCUSTOM"}};
            EXPECT_EQ(snapshot->GetPresetLockState(), c.state);
            EXPECT_TRUE(owner.helper.outstandingTexts.empty());
        }
    }
}

}  // namespace
