// The ON/OFF pairs: whole bytes and single bits of the two flag bytes.
#include "settings/codec/option_keyword_field.h"
#include "settings/codec/option_keyword_tables.h"

namespace {

using enum SwitchPairId;

// A last column of 0 gives the pair its whole byte; otherwise it is the mask the pair owns in a
// byte shared with other rows. Four rows share BookletCoverFlags and four share ExtraPaperFlags,
// so a 0 there would let one pair overwrite its neighbours. The rows must follow SwitchPairId,
// because lookup goes by position.
constexpr SwitchPair kSwitchPairs[] = {
    {JobBookletCover, "JobBookletCover", PRIVATE_DEVMODE_FIELD(JobBookletCover), 0},
    {JobBookletFFrontCover, "JobBookletFFrontCover", PRIVATE_DEVMODE_FIELD(BookletCoverFlags), kBookletFrontCoverFront},
    {JobBookletBFrontCover, "JobBookletBFrontCover", PRIVATE_DEVMODE_FIELD(BookletCoverFlags), kBookletBackCoverFront},
    {JobBookletFBackCover, "JobBookletFBackCover", PRIVATE_DEVMODE_FIELD(BookletCoverFlags), kBookletFrontCoverBack},
    {JobBookletBBackCover, "JobBookletBBackCover", PRIVATE_DEVMODE_FIELD(BookletCoverFlags), kBookletBackCoverBack},
    {MaintainOriginalBookletSize, "MaintainOriginalBookletSize", PRIVATE_DEVMODE_FIELD(MaintainOriginalBookletSize),
     0},
    {JobPrintFoldmark, "JobPrintFoldmark", PRIVATE_DEVMODE_FIELD(JobPrintFoldmark), 0},
    {FrontCoverDifferent, "FrontCoverDifferent", PRIVATE_DEVMODE_FIELD(ExtraPaperFlags),
     kExtraPaperFrontCoverDifferent},
    {FirstPageDifferent, "FirstPageDifferent", PRIVATE_DEVMODE_FIELD(ExtraPaperFlags), kExtraPaperFirstPageDifferent},
    {LastPageDifferent, "LastPageDifferent", PRIVATE_DEVMODE_FIELD(ExtraPaperFlags), kExtraPaperLastPageDifferent},
    {BackCoverDifferent, "BackCoverDifferent", PRIVATE_DEVMODE_FIELD(ExtraPaperFlags), kExtraPaperBackCoverDifferent},
    {JobSharpenOutput, "JobSharpenOutput", PRIVATE_DEVMODE_FIELD(JobSharpenOutput), 0},
    {JobUsePrinterMargins, "JobUsePrinterMargins", PRIVATE_DEVMODE_FIELD(JobUsePrinterMargins), 0},
    {JobContinuousImage, "JobContinuousImage", PRIVATE_DEVMODE_FIELD(JobContinuousImage), 0},
};

// Count is the last enumerator and so equals the number of ids; adding an id without a row stops
// the build.
static_assert(std::size(kSwitchPairs) == static_cast<std::size_t>(SwitchPairId::Count));
// The size check alone would accept two swapped rows, and each of those ids would then read and
// write the other's field.
static_assert(RowsInIdOrder(kSwitchPairs));

}  // namespace

// Plain indexing: JobPrintFoldmark is 6 and gets the seventh row. `id` must be below Count.
const SwitchPair& GetSwitchPair(SwitchPairId id) { return kSwitchPairs[static_cast<std::size_t>(id)]; }
