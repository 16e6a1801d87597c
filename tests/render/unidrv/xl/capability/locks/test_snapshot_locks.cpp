// Setting locks and the administrator's device locks written into the snapshot as
// "*DisableInUI?", in an object holding a tree, a document, or both: the ordinary operations write
// the tree when there is one, the document forms only the document.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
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

// With this flag a "local" lock disables the feature of its own id; without it only "global" does.
// The rules between a preset and its members count a "local" lock either way, as the cases named
// "Always" show.
constexpr DWORD kLocalLocks = kSnapshotFlagLocalLocksApply;

// A member list longer than the 500-byte buffer, its locked member last.
std::u16string LongSettings()
{
    // The prefix has 8 characters and each round adds 20, so the loop stops after 30 rounds at
    // 608. The locked member thus begins beyond 500 characters, and a list cut at the buffer's
    // size would lose it.
    std::u16string text = u"PQLONG (";
    for (int i = 0; text.size() < 600; ++i) {
        text += u"UnlistedSetting" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) + u".ON,";
    }
    return text + u"JobColorSaver.ON)";
}

// The features in snapshot order with their words before the operation ("none": no attribute).
// Resolution comes before Tray2, so that a query widened by an apostrophe would reach it first.
const std::vector<std::pair<std::u16string, const char16_t*>> kFeatures = {
    {u"PaperSize", u"FALSE"},
    {u"Orientation", nullptr},
    {u"JobNUpAllDocumentsContiguously", u"FALSE"},
    {u"PageLayoutNormal", u"FALSE"},
    {u"PageLayoutNUp", u"FALSE"},
    {u"JobBindAllDocuments", u"FALSE"},
    {u"PagePosterEnabled", u"FALSE"},
    {u"Mirror", u"FALSE"},
    {u"Resolution", u"FALSE"},
    {u"JobColorSaver", u"FALSE"},
    {u"JobPrtTxtAsBlk", u"FALSE"},
    {u"JobTextAsBlack", u"FALSE"},
    {u"JobPQPresets", u"FALSE"},
    {u"Tray2", u"FALSE"},
    {u"Tray3", u"FALSE"},
    {u"HardDisk", u"FALSE"},
    // Members that the presets below name: outside ASCII, and with an apostrophe.
    {u"R\u00E9solution", u"FALSE"},
    {u"Reso'lution", u"FALSE"},
};

// The options of JobPQPresets, each made to test one way of reading a member list: with and
// without the name in front, longer than the buffer, with query syntax inside a member, with an
// apostrophe, outside ASCII, and broken by a newline and a tab. PQCUSTOM has no *Settings, so the
// members of the default option, PQ1, must stand in for its own.
std::u16string PresetOptions()
{
    auto preset = [](const std::u16string& name, const std::u16string& settings) {
        return Option(name, Attribute(u"*Name", name) + Attribute(u"*Settings", settings));
    };
    return Attribute(u"*DefaultOption", u"PQ1") + preset(u"PQ1", u"PQ1 (Resolution.Qnd1200dpi,JobColorSaver.ON)") +
           preset(u"PQBARE", u"(Resolution.Qnd1200dpi,JobColorSaver.ON)") + preset(u"PQLONG", LongSettings()) +
           preset(u"PQEVIL", u"PQEVIL (Tray2']|//gdl:CONSTRUCT[@Instance='Resolution.ON)") +
           preset(u"PQ'QUOTED", u"PQ'QUOTED (Resolution.Qnd1200dpi,Reso'lution.ON)") +
           preset(u"PQ\u00E9", u"PQ\u00E9 (Resolution.Qnd1200dpi,R\u00E9solution.ON)") +
           preset(u"PQBROKEN", u"PQBROKEN (Resolution.Qnd600dpi,\n JobColorSaver.ON,\tJobPrtTxtAsBlk.ON)") +
           Option(u"PQCUSTOM", Attribute(u"*Name", u"PQCUSTOM"));
}

using Words = std::map<std::u16string, std::string>;

// Builds the snapshot text from kFeatures, with a case's own starting words in place of the listed
// ones. Only names found in kFeatures have an effect, since the loop runs over that list.
// JobPQPresets alone receives options.
std::u16string SnapshotBody(const std::map<std::u16string, const char16_t*>& initially)
{
    std::u16string body;
    for (const auto& [feature, word] : kFeatures) {
        const auto changed = initially.find(feature);
        body += lockstest::LockableFeature(feature, changed != initially.end() ? changed->second : word,
                                           feature == u"JobPQPresets" ? PresetOptions() : u"");
    }
    return gettertest::SnapshotText(body);
}

// Must choose between the case's word and the listed one just as SnapshotBody does, because the
// test takes the result as the state before the operation. A null word gives "none", the same text
// that DisableWord is compared with for a feature without the attribute.
std::string InitialWord(const std::map<std::u16string, const char16_t*>& initially, const std::u16string& feature,
                        const char16_t* word)
{
    const auto changed = initially.find(feature);
    const char16_t* text = changed != initially.end() ? changed->second : word;
    return text == nullptr ? "none" : std::string(text, text + std::char_traits<char16_t>::length(text));
}

// Holds what a snapshot points to but does not own: the lock source, the owner and the printer
// handle. A test calls Make first, then fills the record, and only then runs an operation.
class LockSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override { standin::ResetSpooler(); }
    void TearDown() override
    {
        // The snapshot goes first, while the printer handle it holds is still open.
        snapshot.reset();
        // The handle is null when Make was not called or gave up before opening the printer.
        if (printer != nullptr) {
            ClosePrinter(printer);
        }
        standin::ResetSpooler();
    }

    void Make(Held held, const std::map<std::u16string, const char16_t*>& initially, const char16_t* lockDocument)
    {
        snapshot = lockstest::MakeHeldSnapshot(held, SnapshotBody(initially));
        // A null snapshot ends Make here, before a printer is opened, so TearDown has nothing to
        // close.
        ASSERT_NE(snapshot, nullptr);
        printer = lockstest::PrinterWithLockDocument(u"Lock Printer", lockDocument);
        snapshot->printer = printer;
        // Only a pointer is handed over, so locks and layout fields that a test sets in the record
        // after Make are still seen by the snapshot.
        snapshot->lockSource = record.get();
    }

    // Declared before the snapshot, as is the owner, so both outlive it even when members are
    // destroyed without TearDown's reset.
    std::unique_ptr<PrivateDevmode> record = lockstest::EmptyLockSource();
    lockstest::Owner owner;
    std::unique_ptr<GdlSnapshot> snapshot;
    HANDLE printer = nullptr;
};

// The table of cases.

enum class Operation { SettingLocks, SettingLocksToDocument, PrinterLocks, PrinterLocksToDocument };

// One row of the test: the state to set up, the operation to run, and the words it must leave. A
// case does not say which stores exist, as it runs once for each Held value.
struct LockCase {
    const char* name;
    Operation operation;
    // Written in order with SetFeatureLockState. The printer lock cases leave this empty and work
    // from lockDocument instead.
    std::vector<std::pair<FeatureId, const WCHAR*>> locks;
    DWORD flags;
    // When 1, a lock on id 63 leaves JobNUpAllDocumentsContiguously enabled; when 0, the same
    // "global" lock disables it.
    BYTE nUpLockIsMinimum;
    BYTE pageLayoutFlags;
    std::map<std::string, std::string> selected;  // the owner's answers
    // When false, the owner is not attached and its answers cannot be asked for: a locked preset
    // then disables only itself, not its members, and a locked layout only its own feature.
    bool withOwner;
    const char16_t* lockDocument;  // null: the printer has none
    // Replaces words of kFeatures before the operation. It is needed where the expected word is
    // "FALSE", since a feature that already started as "FALSE" would pass without being written.
    std::map<std::u16string, const char16_t*> initially;
    // A feature not listed here must keep its word, so an empty map demands that the operation
    // writes nothing different.
    Words expected;  // the written store's words that differ from before
};

const char16_t* LockDocumentWith(const char16_t* body)
{
    // The returned pointers are kept in the static case table. push_back on a deque leaves
    // existing strings where they are, whereas a growing vector could move them and invalidate the
    // pointers to short texts.
    static std::deque<std::u16string> texts;
    texts.push_back(std::u16string(u"<?xml version='1.0' encoding='UTF-16'?><PrinterLocks>") + body +
                    u"</PrinterLocks>");
    return texts.back().c_str();
}

// The table is built on the first call and does not change afterwards, so an index means the same
// case when the tests are named and when they run. Ids used often are 0 for PaperSize, 37 for
// JobColorSaver, 44 for Resolution, 63 for the N-up setting, 118 for JobPQPresets and 123 to 127
// for page layout.
const std::vector<LockCase>& LockCases()
{
    // Preset rules run both ways. Locking 44 with PQ1 selected disables Resolution and, as PQ1
    // lists it, JobPQPresets, while JobColorSaver stays free. Locking 118 disables the preset and
    // both members. A locked layout instead leaves the chosen one enabled and disables the other
    // four: with 123 locked and Mirror answered "ON", Mirror goes from "TRUE" to "FALSE" and the
    // rest become "TRUE". The answer "on" does not count as chosen, so only Mirror itself is
    // disabled.
    static const std::vector<LockCase> cases = {
        {"GlobalBitZero", Operation::SettingLocks, {{0, u"global"}}, 0, 0, 0, {}, true, nullptr, {},
         {{u"PaperSize", "TRUE"}}},
        {"LocalBitZeroWhereLocalLocksDoNotApply", Operation::SettingLocks, {{0, u"local"}}, 0, 0, 0, {}, true,
         nullptr, {}, {}},
        {"LocalBitZeroWhereLocalLocksApply", Operation::SettingLocks, {{0, u"local"}}, kLocalLocks, 0, 0, {}, true,
         nullptr, {}, {{u"PaperSize", "TRUE"}}},
        {"NoAttributeIsAdded", Operation::SettingLocks, {{19, u"global"}}, 0, 0, 0, {}, true, nullptr, {}, {}},
        {"IdsFromTheTerminatorOnWriteNothing", Operation::SettingLocks,
         {{146, u"global"}, {147, u"global"}, {255, u"global"}}, 0, 0, 0, {}, true, nullptr, {}, {}},
        {"NUpLockAsMinimumStaysEnabled", Operation::SettingLocks, {{63, u"global"}}, 0, 1, 0, {}, true, nullptr, {},
         {}},
        {"NUpLock", Operation::SettingLocks, {{63, u"global"}}, 0, 0, 0, {}, true, nullptr, {},
         {{u"JobNUpAllDocumentsContiguously", "TRUE"}}},
        {"NUpLocalLockWhereLocalLocksDoNotApply", Operation::SettingLocks, {{63, u"local"}}, 0, 0, 0, {}, true,
         nullptr, {}, {}},
        {"MirrorLayoutLocked", Operation::SettingLocks, {{123, u"global"}}, 0, 0, 0x01, {{"Mirror", "ON"}}, true,
         nullptr, {{u"Mirror", u"TRUE"}},
         {{u"PageLayoutNormal", "TRUE"},
          {u"PageLayoutNUp", "TRUE"},
          {u"JobBindAllDocuments", "TRUE"},
          {u"PagePosterEnabled", "TRUE"},
          {u"Mirror", "FALSE"}}},
        {"MirrorAnsweredInOtherCaseIsNoMirror", Operation::SettingLocks, {{123, u"global"}}, 0, 0, 0x01,
         {{"Mirror", "on"}}, true, nullptr, {}, {{u"Mirror", "TRUE"}}},
        {"NUpLayoutWinsOverTheOwnersSelections", Operation::SettingLocks, {{127, u"global"}}, 0, 0, 0x03,
         {{"Mirror", "ON"}, {"PagePosterEnabled", "ON"}, {"JobBindAllDocuments", "Fold"}}, true, nullptr,
         {{u"PageLayoutNUp", u"TRUE"}},
         {{u"PageLayoutNormal", "TRUE"},
          {u"PageLayoutNUp", "FALSE"},
          {u"JobBindAllDocuments", "TRUE"},
          {u"PagePosterEnabled", "TRUE"},
          {u"Mirror", "TRUE"}}},
        {"UnlockedLayout", Operation::SettingLocks, {{0, u"global"}}, 0, 0, 0x01, {}, true, nullptr, {},
         {{u"PaperSize", "TRUE"}}},
        {"LocalLayoutLockWhereLocalLocksDoNotApply", Operation::SettingLocks, {{125, u"local"}}, 0, 0, 0x01, {},
         true, nullptr, {}, {}},
        {"WithoutOwnerOnlyTheLockedBits", Operation::SettingLocks, {{125, u"global"}, {118, u"global"}}, 0, 0, 0x01,
         {{"JobPQPresets", "PQ1"}}, false, nullptr, {}, {{u"PageLayoutNormal", "TRUE"}, {u"JobPQPresets", "TRUE"}}},
        {"LockedMemberDisablesThePreset", Operation::SettingLocks, {{44, u"global"}}, 0, 0, 0,
         {{"JobPQPresets", "PQ1"}}, true, nullptr, {}, {{u"Resolution", "TRUE"}, {u"JobPQPresets", "TRUE"}}},
        {"LocalMemberLockDisablesThePresetAlways", Operation::SettingLocks, {{44, u"local"}}, 0, 0, 0,
         {{"JobPQPresets", "PQ1"}}, true, nullptr, {}, {{u"JobPQPresets", "TRUE"}}},
        {"LockedPresetDisablesItsMembers", Operation::SettingLocks, {{118, u"global"}}, 0, 0, 0,
         {{"JobPQPresets", "PQ1"}}, true, nullptr, {},
         {{u"JobPQPresets", "TRUE"}, {u"Resolution", "TRUE"}, {u"JobColorSaver", "TRUE"}}},
        {"LocalPresetLockDisablesItsMembersAlways", Operation::SettingLocks, {{118, u"local"}}, 0, 0, 0,
         {{"JobPQPresets", "PQ1"}}, true, nullptr, {}, {{u"Resolution", "TRUE"}, {u"JobColorSaver", "TRUE"}}},
        {"CustomPresetCountsTheDefaultPresetsMembers", Operation::SettingLocks, {{37, u"global"}}, 0, 0, 0,
         {{"JobPQPresets", "PQCUSTOM"}}, true, nullptr, {},
         {{u"JobColorSaver", "TRUE"}, {u"JobPQPresets", "TRUE"}}},
        {"ListWithoutPrefixLockedPreset", Operation::SettingLocks, {{118, u"global"}}, 0, 0, 0,
         {{"JobPQPresets", "PQBARE"}}, true, nullptr, {},
         {{u"JobPQPresets", "TRUE"}, {u"Resolution", "TRUE"}, {u"JobColorSaver", "TRUE"}}},
        {"ListWithoutPrefixLockedMember", Operation::SettingLocks, {{37, u"global"}}, 0, 0, 0,
         {{"JobPQPresets", "PQBARE"}}, true, nullptr, {}, {{u"JobColorSaver", "TRUE"}, {u"JobPQPresets", "TRUE"}}},
        {"LongListLockedPresetDisablesItsLastMember", Operation::SettingLocks, {{118, u"global"}}, 0, 0, 0,
         {{"JobPQPresets", "PQLONG"}}, true, nullptr, {}, {{u"JobPQPresets", "TRUE"}, {u"JobColorSaver", "TRUE"}}},
        {"LongListWithFreeMembersKeepsThePreset", Operation::SettingLocks, {{0, u"global"}}, 0, 0, 0,
         {{"JobPQPresets", "PQLONG"}}, true, nullptr, {}, {{u"PaperSize", "TRUE"}}},
        {"MemberWithApostropheChangesNoQuery", Operation::SettingLocks, {{118, u"global"}}, 0, 0, 0,
         {{"JobPQPresets", "PQEVIL"}}, true, nullptr, {}, {{u"JobPQPresets", "TRUE"}}},
        // Keywords with an apostrophe or outside ASCII are found in both layers.
        {"PresetWithApostropheLockedMember", Operation::SettingLocks, {{44, u"global"}}, 0, 0, 0,
         {{"JobPQPresets", "PQ'QUOTED"}}, true, nullptr, {}, {{u"Resolution", "TRUE"}, {u"JobPQPresets", "TRUE"}}},
        {"LockedPresetDisablesAMemberWithApostrophe", Operation::SettingLocks, {{118, u"global"}}, 0, 0, 0,
         {{"JobPQPresets", "PQ'QUOTED"}}, true, nullptr, {},
         {{u"JobPQPresets", "TRUE"}, {u"Resolution", "TRUE"}, {u"Reso'lution", "TRUE"}}},
        {"PresetOutsideAsciiLockedMember", Operation::SettingLocks, {{44, u"global"}}, 0, 0, 0,
         {{"JobPQPresets", "PQ\xC3\xA9"}}, true, nullptr, {}, {{u"Resolution", "TRUE"}, {u"JobPQPresets", "TRUE"}}},
        {"LockedPresetDisablesAMemberOutsideAscii", Operation::SettingLocks, {{118, u"global"}}, 0, 0, 0,
         {{"JobPQPresets", "PQ\xC3\xA9"}}, true, nullptr, {},
         {{u"JobPQPresets", "TRUE"}, {u"Resolution", "TRUE"}, {u"R\u00E9solution", "TRUE"}}},
        // A list broken over lines and with tabs: every white space separates.
        {"ListBrokenOverLinesLockedMember", Operation::SettingLocks, {{37, u"global"}}, 0, 0, 0,
         {{"JobPQPresets", "PQBROKEN"}}, true, nullptr, {}, {{u"JobColorSaver", "TRUE"}, {u"JobPQPresets", "TRUE"}}},
        {"ListBrokenOverLinesLockedPreset", Operation::SettingLocks, {{118, u"global"}}, 0, 0, 0,
         {{"JobPQPresets", "PQBROKEN"}}, true, nullptr, {},
         {{u"JobPQPresets", "TRUE"}, {u"Resolution", "TRUE"}, {u"JobColorSaver", "TRUE"}, {u"JobPrtTxtAsBlk", "TRUE"}}},
        {"TextAsBlack", Operation::SettingLocks, {{39, u"global"}}, 0, 0, 0, {}, true, nullptr, {},
         {{u"JobPrtTxtAsBlk", "TRUE"}, {u"JobTextAsBlack", "TRUE"}}},
        {"TextAsBlackLocalWhereLocalLocksApply", Operation::SettingLocks, {{39, u"local"}}, kLocalLocks, 0, 0, {},
         true, nullptr, {}, {{u"JobPrtTxtAsBlk", "TRUE"}, {u"JobTextAsBlack", "TRUE"}}},
        {"EveryRuleIntoTheDocument", Operation::SettingLocksToDocument,
         {{0, u"global"}, {63, u"global"}, {39, u"global"}, {123, u"global"}, {118, u"global"}}, 0, 0, 0x01,
         {{"Mirror", "ON"}, {"JobPQPresets", "PQ1"}}, true, nullptr, {{u"Mirror", u"TRUE"}},
         {{u"PaperSize", "TRUE"},
          {u"JobNUpAllDocumentsContiguously", "TRUE"},
          {u"JobPrtTxtAsBlk", "TRUE"},
          {u"JobTextAsBlack", "TRUE"},
          {u"PageLayoutNormal", "TRUE"},
          {u"PageLayoutNUp", "TRUE"},
          {u"JobBindAllDocuments", "TRUE"},
          {u"PagePosterEnabled", "TRUE"},
          {u"Mirror", "FALSE"},
          {u"JobPQPresets", "TRUE"},
          {u"Resolution", "TRUE"},
          {u"JobColorSaver", "TRUE"}}},
        {"LocalDeviceLockEnables", Operation::PrinterLocks, {}, 0, 0, 0, {}, true,
         LockDocumentWith(u"<InstallableOptions><Trays><Tray2 locked='local'/></Trays></InstallableOptions>"),
         {{u"Tray2", u"TRUE"}}, {{u"Tray2", "FALSE"}}},
        {"GlobalDeviceLockDisables", Operation::PrinterLocks, {}, 0, 0, 0, {}, true,
         LockDocumentWith(u"<InstallableOptions><Trays><Tray2 locked='global'/></Trays></InstallableOptions>"), {},
         {{u"Tray2", "TRUE"}}},
        {"GlobalInOtherCaseEnables", Operation::PrinterLocks, {}, 0, 0, 0, {}, true,
         LockDocumentWith(u"<InstallableOptions><Trays><Tray2 locked='Global'/></Trays></InstallableOptions>"),
         {{u"Tray2", u"TRUE"}}, {{u"Tray2", "FALSE"}}},
        {"SettingAbsentFromTheLockDocumentEnables", Operation::PrinterLocks, {}, 0, 0, 0, {}, true,
         LockDocumentWith(u"<InstallableOptions><HardDisk locked='global'/></InstallableOptions>"),
         {{u"Tray2", u"TRUE"}}, {{u"Tray2", "FALSE"}, {u"HardDisk", "TRUE"}}},
        {"NoLockDocumentChangesNothing", Operation::PrinterLocks, {}, 0, 0, 0, {}, true, nullptr,
         {{u"Tray2", u"TRUE"}}, {}},
        {"DeviceLocksIntoTheDocument", Operation::PrinterLocksToDocument, {}, 0, 0, 0, {}, true,
         LockDocumentWith(u"<InstallableOptions><Trays><Tray2 locked='global'/><Tray3 locked='local'/></Trays>"
                          u"</InstallableOptions>"),
         {{u"Tray3", u"TRUE"}}, {{u"Tray2", "TRUE"}, {u"Tray3", "FALSE"}}},
    };
    return cases;
}

// The parameter is a Held value and an index into LockCases; the index keeps the parameter small
// and lets the name generator look up the case.
class LockRules : public LockSnapshotTest,
                  public ::testing::WithParamInterface<std::tuple<Held, size_t>> {};

TEST_P(LockRules, WriteTheDisableWordOfEachFeature)
{
    const Held held = std::get<0>(GetParam());
    const LockCase& c = LockCases()[std::get<1>(GetParam())];
    // Comes first because the lines below write through the snapshot that it creates.
    Make(held, c.initially, c.lockDocument);
    for (const auto& [id, word] : c.locks) {
        // The same id can be set only once to good effect per case, so each case lists an id a
        // single time with its final word.
        SetFeatureLockState(record.get(), id, word);
    }
    record->NUpLockIsMinimum = c.nUpLockIsMinimum;
    record->PageLayoutFlags = c.pageLayoutFlags;
    snapshot->flags = c.flags;
    // Filled before the operation runs, because the rules for presets and layouts ask the owner
    // which option is selected.
    owner.helper.selected = c.selected;
    if (c.withOwner) {
        owner.Attach(*snapshot);
    }

    bool toDocument = false;
    // The setting-lock forms must return S_OK in every case, including those that write nothing or
    // have no owner. The printer-lock forms are judged only by the words they leave.
    switch (c.operation) {
    case Operation::SettingLocks:
        EXPECT_EQ(snapshot->ApplySettingLocks(), S_OK);
        break;
    case Operation::SettingLocksToDocument:
        EXPECT_EQ(snapshot->ApplySettingLocksToDocument(), S_OK);
        toDocument = true;
        break;
    case Operation::PrinterLocks:
        snapshot->ApplyPrinterLockSettings();
        break;
    case Operation::PrinterLocksToDocument:
        snapshot->ApplyPrinterLockSettingsToDocument();
        toDocument = true;
        break;
    }

    // The store that the operation writes; the other keeps its words.
    const bool writesTree = !toDocument && lockstest::HoldsTree(held);
    // An ordinary operation falls back to the document only when there is no tree. With both held,
    // ApplySettingLocks changes the tree and the document keeps its words; with only a tree,
    // ApplySettingLocksToDocument finds nothing to write, both flags are false and every word must
    // stay as it was.
    const bool writesDocument = toDocument ? lockstest::HoldsDocument(held) : !lockstest::HoldsTree(held);
    // Goes through all features, not just the expected ones, so that a write to the wrong feature
    // fails too. For the PQEVIL case this shows that Resolution, which comes before Tray2, was not
    // reached by the member's query text.
    for (const auto& [feature, word] : kFeatures) {
        SCOPED_TRACE(std::string(feature.begin(), feature.end()));
        const std::string before = InitialWord(c.initially, feature, word);
        const auto expected = c.expected.find(feature);
        // The expected map holds differences only; a feature missing from it falls back to its
        // word before the operation.
        const std::string after = expected != c.expected.end() ? expected->second : before;
        if (lockstest::HoldsTree(held)) {
            // The store is checked even when the operation must not write it, with the old word as
            // the expected one.
            EXPECT_EQ(DisableWord(*snapshot, Store::Tree, feature), writesTree ? after : before) << "tree";
        }
        if (lockstest::HoldsDocument(held)) {
            EXPECT_EQ(DisableWord(*snapshot, Store::Document, feature), writesDocument ? after : before)
                << "document";
        }
    }
    // Must hold after every operation, whichever rule ended it: no text may remain listed as
    // outstanding in the owner's helper.
    EXPECT_TRUE(owner.helper.outstandingTexts.empty());
}

// Runs each case against a tree, a document and both together. The range comes from the table's
// size, so a case added to LockCases is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, LockRules,
                         ::testing::Combine(::testing::Values(Held::Tree, Held::Document, Held::Both),
                                            ::testing::Range<size_t>(0, LockCases().size())),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique, so case names must follow that rule
                             // and not repeat. The store's name in front keeps the three runs of
                             // one case apart.
                             return std::string(lockstest::HeldName(std::get<0>(info.param))) + "_" +
                                    LockCases()[std::get<1>(info.param)].name;
                         });

}  // namespace
