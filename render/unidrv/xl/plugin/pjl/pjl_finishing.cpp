/*
 * Writes the finishing lines in the order staple, fold, punch and offset. ReadSetup first collects
 * what is installed and selected into one FinishingSetup; the section writers then work from it
 * and ask the writer only about options and, for staples, the page format. A section that is not
 * available writes nothing, while an available one may write an explicit OFF. The overload that
 * takes a device opens a PjlWriter and hands over to the other.
 */
#include "plugin/pjl/pjl_finishing.h"

#include <cstring>

#include "plugin/predicates/feature_predicates.h"
#include "plugin/predicates/finishing_predicates.h"
#include "plugin/pjl/pjl_staple_table.h"
#include "plugin/pjl/pjl_writer.h"
#include "settings/devmode/private_devmode.h"
#include "win/devmode.h"

namespace {

constexpr const char* kStapleOnWith = "@PJL SET LSTAPLE=ON\n@PJL SET LSTAPLE=%s\n";

// Portrait pages at least this long (tenths of a millimetre, 330.2 mm) are stapled on the other
// corner when printed one per sheet.
constexpr short kLongPaperLength = 3302;

// Availability and selection are kept apart because they mean different things: fold 0 with
// foldAvailable set sends LFOLD=OFF, while foldAvailable false sends no fold line.
struct FinishingSetup {
    bool stapleAvailable = false;
    // Starts as an empty text, and that is what FindStapleRow is given when the model has no
    // "Staple" feature.
    char staple[kFeatureOptionFixedSize] = {};
    bool foldAvailable = false;
    BYTE fold = 0;
    bool punchAvailable = false;
    BYTE punch = 0;
    bool offsetAvailable = false;
    char offset[kFeatureOptionFixedSize] = {};
};

FinishingSetup ReadSetup(const PjlWriter& writer, const char* stapleFeature, const char* offsetFeature)
{
    const PrivateDevmode& pdm = *writer.pdm;
    const bool booklet = IsBookletActive(&pdm);
    FinishingSetup setup;

    // An active booklet rules out stapling and punching here, but not folding or offset.
    setup.stapleAvailable = !booklet && IsStapleInstalled(writer.pdevobj, writer.adapter);
    if (setup.stapleAvailable && writer.HasFeature("Staple")) {
        GetFeatureOptionFixed(writer.pdevobj, writer.adapter, stapleFeature, setup.staple);
    }

    setup.foldAvailable = IsFoldInstalled(writer.pdevobj, writer.adapter);
    // An installed folder without the "Fold" feature keeps foldAvailable set with fold 0, which
    // leads to LFOLD=OFF.
    setup.fold = setup.foldAvailable && writer.HasFeature("Fold") ? pdm.JobFinisherFold : 0;
    // Folding individual pages (3) is dropped for a booklet, and any fold is dropped on a model
    // with IsThirdPartyModel. Clearing the value alone would not do, since an available fold of 0
    // still writes LFOLD=OFF.
    if ((booklet && setup.fold == 3) || writer.HasFeature("IsThirdPartyModel")) {
        setup.foldAvailable = false;
        setup.fold = 0;
    }

    setup.punchAvailable = !booklet && IsHolePunchInstalled(writer.pdevobj, writer.adapter);
    // A 0 here matches no punch row and so writes nothing; unlike for folding, the OFF line has
    // its own value, 4.
    setup.punch = setup.punchAvailable && writer.HasFeature("HolePunch") ? pdm.NumberOfHolePunch : 0;

    setup.offsetAvailable = IsOffsetInstalled(writer.pdevobj, writer.adapter);
    if (setup.offsetAvailable && writer.HasFeature("Offset")) {
        GetFeatureOptionFixed(writer.pdevobj, writer.adapter, offsetFeature, setup.offset);
    }
    return setup;
}

// Letter (2794) and A4 (2970) stay below the limit, Legal (3556) reaches it. Reads dm without a
// test, relying on the check in WritePjlFinishing.
bool IsLongPortraitSinglePage(const PjlWriter& writer)
{
    return writer.dm->dmOrientation == DMORIENT_PORTRAIT && writer.dm->dmPaperLength >= kLongPaperLength &&
           writer.pdm->NUpPagesPerSheet == 1;
}

void WriteStapleSection(const PjlWriter& writer, const FinishingSetup& setup, const char* stapleFeature)
{
    const StapleRow* row = setup.stapleAvailable ? FindStapleRow(setup.staple) : nullptr;
    if (row == nullptr) {
        return;
    }
    // The option is looked up under the feature the selection was read from. A row without a
    // required option passes unconditionally.
    if (row->requiredOption != nullptr && !writer.HasOption(stapleFeature, row->requiredOption)) {
        return;
    }
    switch (row->lines) {
    case StapleLines::Off:
        writer.Write("@PJL SET LSTAPLE=OFF\n");
        break;
    case StapleLines::On:
        writer.Write("@PJL SET LSTAPLE=ON\n");
        break;
    case StapleLines::OnWith: {
        // A row without a swapped value keeps its normal one, even on a long portrait page.
        const bool swap = row->swappedValue != nullptr && IsLongPortraitSinglePage(writer);
        writer.Write(kStapleOnWith, swap ? row->swappedValue : row->value);
        break;
    }
    }
}

struct FoldRow {
    BYTE value;
    const char* option;
    const char* fold;
};

constexpr FoldRow kFoldRows[] = {
    {1, "FOLD", "BOOKLET"},
    {2, "FOLDANDSTAPLE", "BOOKLET"},
    {3, "FOLDINDIVIDUALPAGES", "BIFOLD"},
    {4, "TRIFOLD", "TRIFOLD"},
};
constexpr BYTE kFoldAndStaple = 2;

void WriteFoldSection(const PjlWriter& writer, const FinishingSetup& setup)
{
    if (!setup.foldAvailable) {
        return;
    }
    if (setup.fold == 0) {
        writer.Write("@PJL SET LFOLD=OFF\n");
        return;
    }
    // A fold value whose option is absent writes nothing, not even OFF: with fold 4 and no TRIFOLD
    // option the section stays silent.
    for (const FoldRow& row : kFoldRows) {
        if (row.value == setup.fold && writer.HasOption("JobFinisherFold", row.option)) {
            writer.Write("@PJL SET LFOLD=%s\n", row.fold);
            // Fold and staple brings its own staple lines, because a booklet has stapleAvailable
            // cleared and gets none from WriteStapleSection. Outside a booklet they come after
            // whatever that section wrote.
            if (row.value == kFoldAndStaple) {
                writer.Write(kStapleOnWith, "DUAL");
            }
        }
    }
}

struct PunchRow {
    BYTE value;
    const char* option;  // of "NumberOfHolePunch"
    const char* lines;
};

constexpr PunchRow kPunchRows[] = {
    {1, "4", "@PJL SET LPUNCH=ON\n@PJL SET LHOLEPUNCHMODE=4HOLE\n"},
    {2, "3", "@PJL SET LPUNCH=ON\n@PJL SET LHOLEPUNCHMODE=3HOLE\n"},
    {3, "2", "@PJL SET LPUNCH=ON\n@PJL SET LHOLEPUNCHMODE=2HOLE\n"},
    {4, nullptr, "@PJL SET LPUNCH=OFF\n"},
};

void WritePunchSection(const PjlWriter& writer, const FinishingSetup& setup)
{
    if (!setup.punchAvailable) {
        return;
    }
    for (const PunchRow& row : kPunchRows) {
        // A row with a null option needs no support from the model, which lets value 4 switch
        // punching off regardless of the hole counts offered.
        if (row.value == setup.punch && (row.option == nullptr || writer.HasOption("NumberOfHolePunch", row.option))) {
            writer.Write("%s", row.lines);
        }
    }
}

void WriteOffsetSection(const PjlWriter& writer, const FinishingSetup& setup, const char* offsetFeature)
{
    if (!setup.offsetAvailable) {
        return;
    }
    const char* selection = setup.offset;
    // The comparison is case-sensitive. EndOfSet and BetweenCopies both lead to ON, and both
    // depend on the option BetweenCopies being there; an empty or other selection writes no line.
    if (std::strcmp(selection, "False") == 0 || std::strcmp(selection, "Off") == 0) {
        writer.Write("@PJL SET JOBOFFSET=OFF\n");
    } else if ((std::strcmp(selection, "EndOfSet") == 0 || std::strcmp(selection, "BetweenCopies") == 0) &&
               writer.HasOption(offsetFeature, "BetweenCopies")) {
        writer.Write("@PJL SET JOBOFFSET=ON\n");
    }
}

}  // namespace

void WritePjlFinishing(const PjlWriter& writer, const char* stapleFeature, const char* offsetFeature)
{
    // The section writers and IsLongPortraitSinglePage use these pointers without testing them, so
    // this check has to come before them.
    if (writer.dm == nullptr || stapleFeature == nullptr || offsetFeature == nullptr) {
        return;
    }
    const FinishingSetup setup = ReadSetup(writer, stapleFeature, offsetFeature);
    // The staple section has to precede the fold section, so that the DUAL staple lines of fold
    // and staple are the later ones.
    WriteStapleSection(writer, setup, stapleFeature);
    WriteFoldSection(writer, setup);
    WritePunchSection(writer, setup);
    WriteOffsetSection(writer, setup, offsetFeature);
}

void WritePjlFinishing(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, const char* stapleFeature,
                       const char* offsetFeature, GdlSnapshot* snapshot, PjlBuffer* buffer)
{
    PjlWriter writer;
    // If the writer cannot be opened, no finishing line is written and the caller is not told.
    if (OpenPjlWriter(pdevobj, adapter, snapshot, buffer, writer)) {
        WritePjlFinishing(writer, stapleFeature, offsetFeature);
    }
}
