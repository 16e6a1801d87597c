// The lock tables of the snapshot row by row: which lock-document element locks which device
// feature (every row of the device-lock table), and the FeatureId of each preset member keyword.
#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "snapshot_getter_text.h"
#include "snapshot_locks_fixture.h"

namespace {

using lockstest::DisableWord;
using lockstest::Held;
using lockstest::Store;

// One row names a snapshot feature and the place of its element in the lock document. Each folder
// in lockPath must end in '/', because LockDocumentFor makes a folder only from text in front of a
// slash; an empty path puts the element directly below the root. {"Tray2",
// "InstallableOptions/Trays/", "Tray2"} stands for PrinterLocks > InstallableOptions > Trays >
// Tray2.
struct DeviceLockRow {
    const char* keyword;
    const char16_t* lockPath;
    const char16_t* element;
};

// clang-format off
const DeviceLockRow kDeviceLocks[] = {
    {"Tray2", u"InstallableOptions/Trays/", u"Tray2"},
    {"Tray3", u"InstallableOptions/Trays/", u"Tray3"},
    {"Tray4", u"InstallableOptions/Trays/", u"Tray4"},
    {"Tray5", u"InstallableOptions/Trays/", u"Tray5"},
    {"Tray6", u"InstallableOptions/Trays/", u"Tray6"},
    {"Tray7", u"InstallableOptions/Trays/", u"Tray7"},
    {"MPFeeder", u"InstallableOptions/Trays/", u"MultiPurpose"},
    {"ContinuousFeeder", u"InstallableOptions/Trays/", u"Continuous"},
    {"ManualEnv", u"InstallableOptions/Trays/", u"ManualEnvelope"},
    {"Manual", u"InstallableOptions/Trays/", u"ManualFeeder"},
    {"Envelope", u"InstallableOptions/Trays/", u"EnvelopeFeeder"},
    {"TrayRFID", u"InstallableOptions/Trays/", u"RFIDTray"},
    {"Duplexer", u"InstallableOptions/", u"DuplexUnit"},
    {"Flash", u"InstallableOptions/", u"Flash"},
    {"HardDisk", u"InstallableOptions/", u"HardDisk"},
    {"OutputExpander_1", u"InstallableOptions/Bins/", u"Bin1"},
    {"OutputExpander_2", u"InstallableOptions/Bins/", u"Bin2"},
    {"OutputExpander_3", u"InstallableOptions/Bins/", u"Bin3"},
    {"OutputExpander_4", u"InstallableOptions/Bins/", u"Bin4"},
    {"OutputExpander_5", u"InstallableOptions/Bins/", u"Bin5"},
    {"OutputExpander_6", u"InstallableOptions/Bins/", u"Bin6"},
    {"OutputExpander_7", u"InstallableOptions/Bins/", u"Bin7"},
    {"OutputExpander_8", u"InstallableOptions/Bins/", u"Bin8"},
    {"OutputExpander_9", u"InstallableOptions/Bins/", u"Bin9"},
    {"OutputExpander_10", u"InstallableOptions/Bins/", u"Bin10"},
    {"OutputExpander_11", u"InstallableOptions/Bins/", u"Bin11"},
    {"OutputExpander_12", u"InstallableOptions/Bins/", u"Bin12"},
    {"OutputExpander_13", u"InstallableOptions/Bins/", u"Bin13"},
    {"OutputExpander_14", u"InstallableOptions/Bins/", u"Bin14"},
    {"OutputExpander_15", u"InstallableOptions/Bins/", u"Bin15"},
    {"OutputExpander_16", u"InstallableOptions/Bins/", u"Bin16"},
    {"OutputExpander_17", u"InstallableOptions/Bins/", u"Bin17"},
    {"OutputExpander_18", u"InstallableOptions/Bins/", u"Bin18"},
    {"OutputExpander_19", u"InstallableOptions/Bins/", u"Bin19"},
    {"OutputExpander_20", u"InstallableOptions/Bins/", u"Bin20"},
    {"Offset", u"InstallableOptions/FinishingOptions/", u"Offset"},
    {"Staple", u"InstallableOptions/FinishingOptions/", u"Staple"},
    {"HolePunch", u"InstallableOptions/FinishingOptions/", u"HolePunch"},
    {"Fold", u"InstallableOptions/FinishingOptions/", u"Fold"},
    {"Fax", u"InstallableOptions/", u"Fax"},
    {"FaxOnly", u"InstallableOptions/", u"FaxOnly"},
    {"UsePrinterSettingsPaperSize", u"FormToTrayAssignment/", u"UsePrinterSettings"},
    {"Tray1PaperSize", u"FormToTrayAssignment/", u"Tray1Settings"},
    {"Tray2PaperSize", u"FormToTrayAssignment/", u"Tray2Settings"},
    {"Tray3PaperSize", u"FormToTrayAssignment/", u"Tray3Settings"},
    {"Tray4PaperSize", u"FormToTrayAssignment/", u"Tray4Settings"},
    {"Tray5PaperSize", u"FormToTrayAssignment/", u"Tray5Settings"},
    {"Tray6PaperSize", u"FormToTrayAssignment/", u"Tray6Settings"},
    {"Tray7PaperSize", u"FormToTrayAssignment/", u"Tray7Settings"},
    {"MPFeederPaperSize", u"FormToTrayAssignment/", u"MultiPurposeSettings"},
    {"ManualPaperSize", u"FormToTrayAssignment/", u"ManualPaperSettings"},
    {"ManualEnvelopePaperSize", u"FormToTrayAssignment/", u"ManualEnvelopeSettings"},
    {"EnvelopePaperSize", u"FormToTrayAssignment/", u"EnvelopeSettings"},
    {"ContinuousFeederPaperSize", u"FormToTrayAssignment/", u"ContinuousSettings"},
    {"PageProtect", u"", u"PageProtect"},
    {"JobOutputProtocol", u"PostScriptSettings/", u"OutputProtocol"},
    {"JobCtrlDAtStart", u"PostScriptSettings/", u"SendCtrlDAtStart"},
    {"JobCtrlDAtEnd", u"PostScriptSettings/", u"SendCtrlDAtEnd"},
    {"UpdateConfigurationFromPrinter", u"PrinterConfiguration/", u"ConfigurationFromPrinter"},
    {"AutoAskPrinter", u"PrinterConfiguration/", u"AutoBidi"},
    {"UpdateOnPortChange", u"PrinterConfiguration/", u"UpdateOnPortChange"},
    {"JobCollationOrigin", u"", u"PrinterBasedCollate"},
    {"A4Width", u"", u"A4Width"},
    {"ShowAllSystemForms", u"", u"ShowAllSystemForms"},
    {"DisplayLanguage", u"", u"Language"},
    {"JobEnableJPEGPassThrough", u"", u"JobEnableJPEGPassThrough"},
};
// clang-format on

// Elements of a lock document: each with its `locked` word (none for a folder) and children.
struct LockElement {
    // Empty means that Xml writes no `locked` attribute at all, which is how folders stay
    // unlocked.
    std::u16string word;
    // Keyed by element name, so rows that share a folder meet in one element instead of repeating
    // it. Siblings are therefore written in key order, not in table order.
    std::map<std::u16string, LockElement> children;

    // Writes the element and then its children by recursion. The name is passed in because an
    // element is known only by its key in the parent's map. Nothing is escaped, so names and words
    // must hold no markup characters.
    std::u16string Xml(const std::u16string& name) const
    {
        std::u16string text = u"<" + name + (word.empty() ? u"" : u" locked='" + word + u"'") + u">";
        for (const auto& [childName, child] : children) {
            text += child.Xml(childName);
        }
        return text + u"</" + name + u">";
    }
};

// A lock document in which each row's element, below the elements of its lock path, carries its
// word.
std::u16string LockDocumentFor(const std::vector<std::pair<const DeviceLockRow*, const char16_t*>>& rows)
{
    LockElement root;
    for (const auto& [row, word] : rows) {
        // Each row starts again at the root, since its lockPath is written from there.
        LockElement* folder = &root;
        std::u16string path = row->lockPath;
        // Takes one folder off the front in each round. "InstallableOptions/Trays/" has its first
        // slash at 18, which gives InstallableOptions and leaves "Trays/"; the slash at 5 gives
        // Trays and leaves "", where the search ends. An empty path skips the loop.
        for (size_t slash = path.find(u'/'); slash != std::u16string::npos; slash = path.find(u'/')) {
            // operator[] creates the folder the first time and finds it again for later rows, so
            // the tray rows all hang below a single Trays element.
            folder = &folder->children[path.substr(0, slash)];
            path.erase(0, slash + 1);
        }
        // A second row with the same path and element would replace the first one's word, so a
        // document holds one word per element.
        folder->children[row->element].word = word;
    }
    return root.Xml(u"PrinterLocks");
}

// Widens char by char without decoding, which is right only for ASCII; the keywords of the table
// are all ASCII.
std::u16string Wide(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

using DeviceLockTable = lockstest::LockPrinterTest;

// Each document holds a single locked element, so the query for the row's keyword can answer TRUE
// only by way of that element. With all rows in one document, a keyword tied to a neighbour's
// element would go unnoticed.
TEST_F(DeviceLockTable, EachElementLocksItsOwnFeature)
{
    for (const DeviceLockRow& row : kDeviceLocks) {
        SCOPED_TRACE(row.keyword);
        // A new snapshot per row keeps an answer for one document from carrying over to the next.
        GdlSnapshot snapshot;
        snapshot.printer = Printer(LockDocumentFor({{&row, u"global"}}).c_str());
        EXPECT_EQ(TRUE, snapshot.IsDeviceSettingLocked(row.keyword));
    }
}

// Reads the whole table in one pass, where neighbouring rows carry different words, so a feature
// that took its word from the row beside it would show up.
TEST_F(DeviceLockTable, ApplyingTheDocumentSetsEveryFeatureInBothLayers)
{
    std::u16string features;
    // Every other row locked "global", the rows between them "local".
    std::vector<std::pair<const DeviceLockRow*, const char16_t*>> rows;
    for (const DeviceLockRow& row : kDeviceLocks) {
        // Every feature starts as "TRUE", so a "local" row passes only if the operation really
        // rewrote its word to "FALSE".
        features += lockstest::LockableFeature(Wide(row.keyword), u"TRUE");
        // rows.size() is read before the row is added and so equals the row's index: Tray2 at 0
        // gets "global", Tray3 at 1 gets "local". The check below relies on the same parity.
        rows.emplace_back(&row, rows.size() % 2 == 0 ? u"global" : u"local");
    }
    const std::u16string lockDocument = LockDocumentFor(rows);
    for (Held held : {Held::Tree, Held::Document}) {
        SCOPED_TRACE(lockstest::HeldName(held));
        // Built anew for each store, so that the second pass starts from the initial words again.
        const std::unique_ptr<GdlSnapshot> snapshot =
            lockstest::MakeHeldSnapshot(held, gettertest::SnapshotText(features));
        ASSERT_NE(snapshot, nullptr);
        snapshot->printer = Printer(lockDocument.c_str());
        snapshot->ApplyPrinterLockSettings();
        const Store store = held == Held::Tree ? Store::Tree : Store::Document;
        for (size_t i = 0; i < std::size(kDeviceLocks); ++i) {
            // Even rows were locked "global" and must be disabled; odd rows were "local", which
            // leaves a device feature enabled.
            EXPECT_EQ(i % 2 == 0 ? "TRUE" : "FALSE", DisableWord(*snapshot, store, Wide(kDeviceLocks[i].keyword)))
                << kDeviceLocks[i].keyword;
        }
    }
}

TEST(PresetFeatureTable, EachMemberKeywordHasItsFeatureId)
{
    // Lock cases elsewhere depend on these numbers: locking id 44 or 37 there must reach the
    // preset members Resolution and JobColorSaver.
    const struct {
        const char* keyword;
        LONG id;
    } rows[] = {
        {"Resolution", 44},       {"JobEnhanceFineLines", 40}, {"GPDTonerDarkness", 41},
        {"ColorTonerDarknessValue", 42}, {"MonoTonerDarknessValue", 43}, {"JobColorSaver", 37},
        {"JobColorCorrection", 27}, {"JobCcRgbImages", 28},    {"JobCcRgbText", 29},
        {"JobCcRgbGraphics", 30}, {"JobRGBCorrection", 23},    {"JobRGBBrightness", 24},
        {"JobRGBContrast", 25},   {"JobRGBSaturation", 26},    {"JobRichBlack", 141},
    };
    // Left without a tree, document or printer, because the lookup has to work from the keyword
    // alone.
    GdlSnapshot snapshot;
    for (const auto& row : rows) {
        EXPECT_EQ(row.id, snapshot.GetPresetFeatureId(row.keyword)) << row.keyword;
    }
}

}  // namespace
