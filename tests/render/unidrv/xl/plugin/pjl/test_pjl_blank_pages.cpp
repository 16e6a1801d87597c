// The blank-pages line: the layouts that need the printer to keep blank pages (poster, manual
// duplex on both bindings, booklet cover, extra paper from several sources), and the jobs that
// leave it out.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "plugin/pjl/pjl_held_jobs.h"
#include "plugin/pjl/pjl_job_settings.h"
#include "pjl_test_fixture.h"
#include "win/devmode.h"

namespace {

using Texts = std::vector<std::string>;

const char* const kBlankPages = "@PJL SET LBLANKPAGES=PRINT\n";

class BlankPagesFixture : public pjltest::PjlFixture {
protected:
    // A model that offers manual duplex; the job prints one side unless a case says otherwise.
    BlankPagesFixture()
    {
        snapshot.AddOption("JobDuplexSupport", "MANUAL");
        snapshot.AddOption("JobDuplexSupport", "AUTO");
        dm().dmDuplex = DMDUP_SIMPLEX;
    }
};

struct BlankCase {
    const char* name;
    const char* poster = nullptr;         // the PagePosterEnabled option, if any
    const char* duplexSupport = nullptr;  // the JobDuplexSupport option, if any
    bool duplexer = false;                // the duplexer is installed
    bool modelHasManual = true;           // the model offers manual duplex
    short duplex = DMDUP_SIMPLEX;
    BYTE booklet = 0;
    BYTE bookletCover = 0;
    BYTE multipleSources = 0;
    BYTE extraPaper = 0;
    bool written = false;
};
void PrintTo(const BlankCase& c, std::ostream* os) { *os << c.name; }

class BlankPages : public BlankPagesFixture, public ::testing::WithParamInterface<BlankCase> {};

TEST_P(BlankPages, Line)
{
    const BlankCase& c = GetParam();
    if (c.poster != nullptr) {
        Select("PagePosterEnabled", c.poster);
    }
    if (c.duplexSupport != nullptr) {
        Select("JobDuplexSupport", c.duplexSupport);
    }
    Select("Duplexer", c.duplexer ? "Installed" : "NotInstalled");
    if (!c.modelHasManual) {
        snapshot.options.erase({"JobDuplexSupport", "MANUAL"});
    }
    dm().dmDuplex = c.duplex;
    pdm().JobBindAllDocuments = c.booklet;
    pdm().JobBookletCover = c.bookletCover;
    pdm().UseMultipleInputSources = c.multipleSources;
    pdm().ExtraPaperFlags = c.extraPaper;
    WritePjlBlankPages(Writer());
    EXPECT_EQ(Lines(), c.written ? Texts{kBlankPages} : Texts{});
}

INSTANTIATE_TEST_SUITE_P(
    Table, BlankPages,
    ::testing::Values(
        BlankCase{.name = "PlainJob"},
        BlankCase{.name = "Poster", .poster = "ON", .written = true},
        // A booklet leaves no poster to print.
        BlankCase{.name = "PosterInABooklet", .poster = "ON", .booklet = 1},
        BlankCase{.name = "ManualDuplexLongEdge", .duplexSupport = "MANUAL", .duplex = DMDUP_VERTICAL,
                  .written = true},
        BlankCase{.name = "ManualDuplexShortEdge", .duplexSupport = "MANUAL", .duplex = DMDUP_HORIZONTAL,
                  .written = true},
        BlankCase{.name = "ManualDuplexOneSided", .duplexSupport = "MANUAL", .duplex = DMDUP_SIMPLEX},
        // With the duplexer installed the printer turns the sheets itself.
        BlankCase{.name = "ManualDuplexWithDuplexer", .duplexSupport = "MANUAL", .duplexer = true,
                  .duplex = DMDUP_VERTICAL},
        BlankCase{.name = "ManualDuplexNotOnTheModel", .duplexSupport = "MANUAL", .modelHasManual = false,
                  .duplex = DMDUP_VERTICAL},
        BlankCase{.name = "AutomaticDuplex", .duplexSupport = "AUTO", .duplexer = true, .duplex = DMDUP_VERTICAL},
        BlankCase{.name = "BookletCover", .bookletCover = 1, .written = true},
        BlankCase{.name = "ExtraPaperFromSeveralSources", .multipleSources = 1, .extraPaper = 0x04,
                  .written = true},
        BlankCase{.name = "SeveralSourcesWithoutExtraPaper", .multipleSources = 1},
        BlankCase{.name = "ExtraPaperFromOneSource", .extraPaper = 0x04}),
    [](const ::testing::TestParamInfo<BlankCase>& info) { return std::string(info.param.name); });

using BlankPagesInTheJob = BlankPagesFixture;

TEST_F(BlankPagesInTheJob, FirstLineOfTheJobSettings)
{
    Select("JobDuplexSupport", "MANUAL");
    dm().dmDuplex = DMDUP_HORIZONTAL;
    WritePjlJobSettings(pdevobj(), adapter, &snapshot, &buffer);
    const Texts lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), kBlankPages);
    EXPECT_EQ(LinesStartingWith("@PJL SET LBLANKPAGES"), Texts{kBlankPages});
}

}  // namespace
