// The sample job and small variations of it through parvex-print, checked on the parsed output:
// one well-formed PCL XL session per document after its PJL job header, every page framed by
// BeginPage with its media and EndPage, and nothing after the stream's end but the PJL trailer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/host_job_runs.h"
#include "pxl/job_model.h"

namespace {

using hostjob::PrintRun;

class JobEndToEndTest : public ::testing::Test {
protected:
    // Writes the sample job changed by `change` and runs it on the sample printer.
    template <typename Change>
    pxl::Job Run(Change change, PrintRun* runOut = nullptr)
    {
        return RunOn(hostjob::SamplePrinter(), change, runOut);
    }
    template <typename Change>
    pxl::Job RunOn(const std::filesystem::path& printer, Change change, PrintRun* runOut = nullptr)
    {
        nlohmann::json job = hostjob::ReadJson(hostjob::SampleJob());
        change(job);
        hostjob::WriteJson(folder_.path() / "job.json", job);
        const PrintRun run =
            hostjob::RunParvexPrint(folder_.path(), {"--printer", printer.string(), "job.json"});
        EXPECT_EQ(run.status, 0) << run.output;
        if (runOut != nullptr) {
            *runOut = run;
        }
        return pxl::ReadJob(std::span<const std::uint8_t>(run.spool.data(), run.spool.size()));
    }

    // What every job must be, whatever its settings.
    static void ExpectWellFormed(const pxl::Job& job, std::size_t documents, std::size_t pages)
    {
        ASSERT_TRUE(job.spool.Ok()) << job.spool.error->message;
        EXPECT_TRUE(job.model.problems.empty());
        ASSERT_EQ(job.model.sessions.size(), documents);
        for (const pxl::Session& session : job.model.sessions) {
            EXPECT_TRUE(session.begin.has_value());
            EXPECT_TRUE(session.end.has_value());
        }
        ASSERT_EQ(job.model.PageCount(), pages);
        for (int number = 1; number <= static_cast<int>(pages); ++number) {
            SCOPED_TRACE(number);
            const pxl::Page* page = job.model.GetPage(number);
            EXPECT_TRUE(page->end.has_value());
            EXPECT_NE(page->begin.Find("MediaSource"), nullptr);
            EXPECT_TRUE(page->begin.Find("CustomMediaSize") != nullptr || page->begin.Find("MediaSize") != nullptr);
            EXPECT_TRUE(page->begin.Find("SimplexPageMode") != nullptr ||
                        page->begin.Find("DuplexPageMode") != nullptr);
            ASSERT_FALSE(page->setup.empty());
            EXPECT_EQ(page->setup.front().name, "SetPageOrigin");
        }
        const std::vector<std::string> lines = job.spool.PjlLines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "@PJL JOB"), static_cast<long>(documents));
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "@PJL ENTER LANGUAGE=PCLXL"), static_cast<long>(documents));
        ASSERT_FALSE(job.spool.parts.empty());
        EXPECT_EQ(job.spool.parts.front().kind, pxl::PartKind::ExitLanguage);
        // After the last stream: the exit sequence, "@PJL EOJ" and the exit sequence, nothing else.
        const std::vector<pxl::SpoolPart> trailer = job.spool.Trailer();
        ASSERT_EQ(trailer.size(), 3u);
        EXPECT_EQ(trailer[0].kind, pxl::PartKind::ExitLanguage);
        EXPECT_EQ(trailer[1].kind, pxl::PartKind::PjlLine);
        EXPECT_EQ(trailer[1].text, "@PJL EOJ");
        EXPECT_EQ(trailer[2].kind, pxl::PartKind::ExitLanguage);
    }

    // The job's paper by its number alone, as an application that leaves the size to the driver.
    static void PaperSizeAlone(nlohmann::json& job, int paperSize)
    {
        job["public"]["dmPaperSize"] = paperSize;
        job["public"].erase("dmPaperWidth");
        job["public"].erase("dmPaperLength");
    }

    // The job's PJL resolution line and its first session's units per inch.
    static void ExpectSessionAt(const pxl::Job& job, const std::string& pjl, int dpi)
    {
        EXPECT_TRUE(HasLine(job, pjl));
        ASSERT_FALSE(job.model.sessions.empty());
        const pxl::Attribute* units = job.model.sessions[0].Find("UnitsPerMeasure");
        ASSERT_NE(units, nullptr);
        EXPECT_EQ(units->value.Int(0), dpi);
        EXPECT_EQ(units->value.Int(1), dpi);
    }

    static bool HasLine(const pxl::Job& job, const std::string& line)
    {
        const std::vector<std::string> lines = job.spool.PjlLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    testsupport::TempDir folder_;
};

TEST_F(JobEndToEndTest, TheSampleJob)
{
    PrintRun run;
    const pxl::Job job = Run([](nlohmann::json&) {}, &run);
    ExpectWellFormed(job, 1, 2);
    // A portrait page, then the own-drawing page turned to landscape by ResetDC.
    EXPECT_EQ(job.model.GetPage(1)->Summary({"Orientation"}), "page 1: Orientation=0");
    EXPECT_EQ(job.model.GetPage(2)->Summary({"Orientation"}), "page 2: Orientation=1");
    // The own-drawing page's turned line advances along both axes.
    bool turned = false;
    for (const pxl::Operator* text : job.model.GetPage(2)->OperatorsNamed("Text")) {
        const pxl::Attribute* ys = text->Find("YSpacingData");
        turned = turned || (ys != nullptr && std::any_of(ys->value.elements.begin(), ys->value.elements.end(),
                                                         [](double v) { return v != 0; }));
    }
    EXPECT_TRUE(turned);
    EXPECT_TRUE(HasLine(job, "@PJL SET JOBNAME=\"Parvex sample\"")) << run.output;
    const pxl::Page* first = job.model.GetPage(1);
    EXPECT_EQ(first->Summary({"MediaSource", "SimplexPageMode", "CustomMediaSize", "PageCopies"}),
              "page 1: MediaSource=4, SimplexPageMode=0, CustomMediaSize=(2159, 2794), PageCopies=1");
    const pxl::Attribute* origin = first->Find("PageOrigin");
    ASSERT_NE(origin, nullptr);
    // The sample printer's margin of 4.2 mm at 600 dpi.
    EXPECT_EQ(origin->value.Int(0), 99);
    EXPECT_EQ(origin->value.Int(1), 99);
    // The summary names what was written.
    EXPECT_NE(run.output.find("2 pages"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("page 2:"), std::string::npos) << run.output;
}

TEST_F(JobEndToEndTest, DuplexPagesCarryTheBinding)
{
    const pxl::Job job = Run([](nlohmann::json& j) { j["public"]["dmDuplex"] = 2; });
    ExpectWellFormed(job, 1, 2);
    for (int number : {1, 2}) {
        EXPECT_EQ(job.model.GetPage(number)->Summary({"DuplexPageMode", "SimplexPageMode"}),
                  "page " + std::to_string(number) + ": DuplexPageMode=0, SimplexPageMode=absent");
    }
}

TEST_F(JobEndToEndTest, AHeldJobIsMarkedInPjlAndItsPagesCarryNoCopies)
{
    const pxl::Job job = Run([](nlohmann::json& j) { j["private"]["PrintAndHoldMode"] = 64; });
    ExpectWellFormed(job, 1, 2);
    EXPECT_TRUE(HasLine(job, "@PJL SET HOLD=ON"));
    EXPECT_TRUE(HasLine(job, "@PJL SET HOLDTYPE=PUBLIC"));
    for (int number : {1, 2}) {
        const pxl::Page* page = job.model.GetPage(number);
        ASSERT_TRUE(page->end.has_value());
        EXPECT_EQ(page->end->Find("PageCopies"), nullptr);
    }
}

TEST_F(JobEndToEndTest, AnEnvelopePageHasTheEnvelopesSize)
{
    const pxl::Job job = Run([](nlohmann::json& j) {
        j["public"]["dmPaperSize"] = 20;
        j["public"]["dmPaperWidth"] = 1048;
        j["public"]["dmPaperLength"] = 2413;
        j["public"]["dmDefaultSource"] = 5;
        j["settings"]["MediaType"] = "ENVELOPEPLAIN";
        j["settings"]["InputBin"] = "QndEnvelope";
    });
    ExpectWellFormed(job, 1, 2);
    const pxl::Page* page = job.model.GetPage(1);
    // The envelope tray.
    EXPECT_EQ(page->Summary({"MediaSource"}), "page 1: MediaSource=6");
    // The sample model gives other envelopes room of 5100 x 12000 at 1200 units per inch: the page
    // is an other envelope, and the centred feed puts it half the 149 units of width to spare
    // (4951 used) in, 37 dots at 600 dpi.
    const pxl::Attribute* media = page->begin.Find("MediaSize");
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(media->value.Text(), "OTHER ENVELOPE");
    EXPECT_EQ(page->Summary({"CustomMediaSize", "PageOrigin"}), "page 1: CustomMediaSize=absent, PageOrigin=(37, 0)");
}

TEST_F(JobEndToEndTest, TwoDocumentsOnOneDeviceAreTwoJobs)
{
    const pxl::Job job = Run([](nlohmann::json& j) {
        nlohmann::json pages = j["pages"];
        j.erase("pages");
        j.erase("document");
        j["documents"] = nlohmann::json::array(
            {{{"document", "First"}, {"pages", nlohmann::json::array({pages[0]})}},
             {{"document", "Second"}, {"pages", pages}}});
    });
    ExpectWellFormed(job, 2, 3);
    EXPECT_TRUE(HasLine(job, "@PJL SET JOBNAME=\"First\""));
    EXPECT_TRUE(HasLine(job, "@PJL SET JOBNAME=\"Second\""));
    EXPECT_EQ(job.model.sessions[0].pages.size(), 1u);
    EXPECT_EQ(job.model.sessions[1].pages.size(), 2u);
}

TEST_F(JobEndToEndTest, ResetDcBetweenPagesKeepsOneSessionAndChangesThePaper)
{
    const pxl::Job job = Run([](nlohmann::json& j) {
        j["pages"][1]["resetDC"] = {{"public", {{"dmPaperSize", 5}, {"dmPaperWidth", 2159}, {"dmPaperLength", 3556}}}};
    });
    ExpectWellFormed(job, 1, 2);
    EXPECT_EQ(job.model.GetPage(1)->Summary({"CustomMediaSize"}), "page 1: CustomMediaSize=(2159, 2794)");
    EXPECT_EQ(job.model.GetPage(2)->Summary({"CustomMediaSize"}), "page 2: CustomMediaSize=(2159, 3556)");
}

// Each reset applies on top of every change before it, also once the page that carried an earlier
// reset has been read, run and dropped.
TEST_F(JobEndToEndTest, SuccessiveResetDcsAddUp)
{
    const nlohmann::json bitmap = {{"call", "bitmap"}, {"bits", 24}, {"width", 48}, {"height", 32},
                                   {"rect", {100, 100, 580, 420}}, {"via", "StretchBltROP"}};
    const pxl::Job job = Run([&](nlohmann::json& j) {
        j["public"]["dmPaperSize"] = 1;
        j["public"]["dmPaperWidth"] = 2159;
        j["public"]["dmPaperLength"] = 2794;
        j["public"]["dmOrientation"] = 1;
        j["private"]["JobImageCompression"] = 0;
        j["pages"] = nlohmann::json::array(
            {{{"calls", {bitmap}}},
             {{"resetDC", {{"public", {{"dmPaperSize", 9}}}, {"private", {{"JobImageCompression", 1}}}}},
              {"calls", {bitmap}}},
             {{"resetDC", {{"public", {{"dmOrientation", 2}}}}}, {"calls", {bitmap}}}});
    });
    ExpectWellFormed(job, 1, 3);
    EXPECT_EQ(job.model.GetPage(1)->Summary({"Orientation", "CustomMediaSize"}),
              "page 1: Orientation=0, CustomMediaSize=(2159, 2794)");
    EXPECT_EQ(job.model.GetPage(2)->Summary({"Orientation", "CustomMediaSize"}),
              "page 2: Orientation=0, CustomMediaSize=(2100, 2970)");
    EXPECT_EQ(job.model.GetPage(3)->Summary({"Orientation", "CustomMediaSize"}),
              "page 3: Orientation=1, CustomMediaSize=(2100, 2970)");
    // Image compression, switched on by the first reset, still holds after the second: the bitmap
    // goes as a JPEG image.
    EXPECT_TRUE(job.model.GetPage(1)->OperatorsNamed("BeginImage").empty());
    EXPECT_EQ(job.model.GetPage(2)->OperatorsNamed("BeginImage").size(), 1u);
    EXPECT_EQ(job.model.GetPage(3)->OperatorsNamed("BeginImage").size(), 1u);
}

// The second sample printer leaves the collation to the host (its JobCollationOrigin is HOST): the
// printer is told of one copy, so the host plays the pages once per copy. The job's two pages are
// on Letter (L) and, after a ResetDC, on A4 (A).
TEST_F(JobEndToEndTest, TheHostPlaysTheCopiesThePlugInLeavesToIt)
{
    nlohmann::json second = hostjob::ReadJson(testsupport::SamplesDir() / "printers" / "ql7600cdn.json");
    second["driver"]["snapshot"] = (testsupport::SamplesDir() / "snapshot" / "quendal_ql7600cdn.gdl").string();
    hostjob::WriteJson(folder_.path() / "printer.json", second);
    const struct {
        const char* what;
        bool hostCollation;
        int copies;
        int collate;
        bool twoDocuments;  // a second document of the first page alone
        std::vector<std::string> papers;  // per document
        int pageCopies;
    } cases[] = {
        {"the printer makes the copies", false, 3, 1, false, {"LA"}, 3},
        {"one copy", true, 1, 1, false, {"LA"}, 1},
        {"three collated copies", true, 3, 1, false, {"LALALA"}, 1},
        {"three copies not collated", true, 3, 0, false, {"LLLAAA"}, 1},
        // The second document starts where the first left the DEVMODE: on A4.
        {"two collated copies of two documents", true, 2, 1, true, {"LALA", "AA"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto printer = c.hostCollation ? folder_.path() / "printer.json" : hostjob::SamplePrinter();
        PrintRun run;
        const pxl::Job job = RunOn(
            printer,
            [&](nlohmann::json& j) {
                j["public"]["dmCopies"] = c.copies;
                j["public"]["dmCollate"] = c.collate;
                // Tray 1, which both printers have: the sample's form source names no tray on the
                // second printer, whose pages would then carry no media source.
                j["public"]["dmDefaultSource"] = 1;
                j["public"]["dmPaperSize"] = 1;
                j["public"]["dmPaperWidth"] = 2159;
                j["public"]["dmPaperLength"] = 2794;
                j["pages"][1]["resetDC"] = {{"public", {{"dmPaperSize", 9}}}};
                if (c.twoDocuments) {
                    nlohmann::json pages = j["pages"];
                    j.erase("pages");
                    j.erase("document");
                    j["documents"] = nlohmann::json::array(
                        {{{"document", "First"}, {"pages", pages}},
                         {{"document", "Second"}, {"pages", nlohmann::json::array({pages[0]})}}});
                }
            },
            &run);
        std::size_t pages = 0;
        for (const std::string& papers : c.papers) {
            pages += papers.size();
        }
        ExpectWellFormed(job, c.papers.size(), pages);
        ASSERT_EQ(job.model.sessions.size(), c.papers.size());
        for (std::size_t d = 0; d < c.papers.size(); ++d) {
            std::string papers;
            for (const pxl::Page& page : job.model.sessions[d].pages) {
                const pxl::Attribute* size = page.Find("CustomMediaSize");
                ASSERT_NE(size, nullptr);
                papers += size->value.Int(1) == 2794 ? "L" : size->value.Int(1) == 2970 ? "A" : "?";
                const pxl::Attribute* copies = page.end ? page.end->Find("PageCopies") : nullptr;
                ASSERT_NE(copies, nullptr);
                EXPECT_EQ(copies->value.Int(), c.pageCopies);
            }
            EXPECT_EQ(papers, c.papers[d]) << "document " << d + 1;
        }
        const std::vector<std::string> lines = job.spool.PjlLines();
        EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                                 [](const std::string& line) { return line.rfind("@PJL SET QTY=", 0) == 0; }));
        EXPECT_NE(run.output.find(std::to_string(pages) + " pages"), std::string::npos) << run.output;
    }
}

// DrvBitBlt of a JPEG into a target of another size: the image is declared at the JPEG's own size,
// the size of the data the printer decodes, and drawn into the target.
TEST_F(JobEndToEndTest, ABitBltJpegIsDeclaredAtItsOwnSize)
{
    const pxl::Job job = Run([](nlohmann::json& j) {
        const nlohmann::json jpeg = {
            {"call", "jpeg"}, {"width", 64}, {"height", 48}, {"gray", true}, {"via", "BitBlt"}};
        nlohmann::json lower = jpeg;
        lower["rect"] = {300, 300, 364, 312};
        nlohmann::json larger = jpeg;
        larger["rect"] = {300, 600, 428, 1000};
        j["pages"] = nlohmann::json::array({{{"calls", {lower, larger}}}});
    });
    ExpectWellFormed(job, 1, 1);
    const std::vector<const pxl::Operator*> images = job.model.GetPage(1)->OperatorsNamed("BeginImage");
    ASSERT_EQ(images.size(), 2u);
    const int destinations[2][2] = {{64, 12}, {128, 400}};
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(images[i]->Find("SourceWidth")->value.Int(), 64);
        EXPECT_EQ(images[i]->Find("SourceHeight")->value.Int(), 48);
        EXPECT_EQ(images[i]->Find("DestinationSize")->value.Int(0), destinations[i][0]);
        EXPECT_EQ(images[i]->Find("DestinationSize")->value.Int(1), destinations[i][1]);
    }
    for (const pxl::Operator* read : job.model.GetPage(1)->OperatorsNamed("ReadImage")) {
        EXPECT_EQ(read->Find("BlockHeight")->value.Int(), 48);
    }
}

TEST_F(JobEndToEndTest, TheSessionOpensAtTheJobsResolution)
{
    // A job at each resolution with the GPD selections that go with it.
    struct Case {
        int dpi;
        const char* resolution;
        const char* pjl;
    };
    const Case cases[] = {
        {300, "Qnd300dpi", "@PJL SET RESOLUTION=300"},
        {600, "Qnd600dpi", "@PJL SET RESOLUTION=600"},
        {1200, "Qnd1200dpi", "@PJL SET RESOLUTION=1200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        const pxl::Job job = Run([&](nlohmann::json& j) {
            j["public"]["dmPrintQuality"] = c.dpi;
            j["public"]["dmYResolution"] = c.dpi;
            j["settings"]["Resolution"] = c.resolution;
            j["settings"]["JobEnhancedPageResolution"] = c.resolution;
        });
        ExpectWellFormed(job, 1, 2);
        ExpectSessionAt(job, c.pjl, c.dpi);
    }
}

TEST_F(JobEndToEndTest, TheDevmodesResolutionSelectsTheGpdResolution)
{
    // No Resolution in the job's settings: the printer's Qnd600dpi stays unless an option of the
    // snapshot has the DEVMODE's dots per inch.
    struct Case {
        int dpiX;
        int dpiY;  // 0: the same as dpiX; -1: not given, so square
        int session;
        const char* pjl;
    };
    const Case cases[] = {
        {1200, 1200, 1200, "@PJL SET RESOLUTION=1200"},
        {300, 300, 300, "@PJL SET RESOLUTION=300"},
        {1200, 0, 1200, "@PJL SET RESOLUTION=1200"},
        {1200, -1, 1200, "@PJL SET RESOLUTION=1200"},
        {300, -1, 300, "@PJL SET RESOLUTION=300"},
        {450, 450, 600, "@PJL SET RESOLUTION=600"},
        {1200, 600, 600, "@PJL SET RESOLUTION=600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpiX) + " by " + std::to_string(c.dpiY));
        const pxl::Job job = Run([&](nlohmann::json& j) {
            j["public"]["dmPrintQuality"] = c.dpiX;
            if (c.dpiY >= 0) {
                j["public"]["dmYResolution"] = c.dpiY;
            } else {
                j["public"].erase("dmYResolution");
            }
        });
        ExpectWellFormed(job, 1, 2);
        ExpectSessionAt(job, c.pjl, c.session);
    }
}

TEST_F(JobEndToEndTest, AResetDcChangesTheResolutionOfTheNextDocumentsSession)
{
    // The first document's session is open when its second page resets the device to 1200 dpi.
    const pxl::Job job = Run([](nlohmann::json& j) {
        nlohmann::json pages = j["pages"];
        pages[1]["resetDC"] = {{"public", {{"dmPrintQuality", 1200}, {"dmYResolution", 1200}}}};
        j.erase("pages");
        j.erase("document");
        const nlohmann::json onePage = nlohmann::json::array({pages[0]});
        j["documents"] = nlohmann::json::array(
            {{{"document", "First"}, {"pages", pages}}, {{"document", "Second"}, {"pages", onePage}}});
    });
    ExpectWellFormed(job, 2, 3);
    const pxl::Attribute* first = job.model.sessions[0].Find("UnitsPerMeasure");
    const pxl::Attribute* second = job.model.sessions[1].Find("UnitsPerMeasure");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->value.Int(0), 600);
    EXPECT_EQ(second->value.Int(0), 1200);
    EXPECT_EQ(second->value.Int(1), 1200);
    EXPECT_TRUE(HasLine(job, "@PJL SET RESOLUTION=600"));
    EXPECT_TRUE(HasLine(job, "@PJL SET RESOLUTION=1200"));
}

TEST_F(JobEndToEndTest, EveryPageCarriesItsOrientation)
{
    // PCL XL orientation: 0 portrait, 1 landscape.
    struct Case {
        const char* what;
        int paperSize;
        int orientation;
        int resetOrientation;  // 0: no ResetDC before page 2
        const char* summary1;
        const char* summary2;
    };
    const Case cases[] = {
        {"portrait Letter", 1, 1, 0, "page 1: Orientation=0, CustomMediaSize=(2159, 2794)",
         "page 2: Orientation=0, CustomMediaSize=(2159, 2794)"},
        {"landscape Letter", 1, 2, 0, "page 1: Orientation=1, CustomMediaSize=(2159, 2794)",
         "page 2: Orientation=1, CustomMediaSize=(2159, 2794)"},
        {"landscape A4", 9, 2, 0, "page 1: Orientation=1, CustomMediaSize=(2100, 2970)",
         "page 2: Orientation=1, CustomMediaSize=(2100, 2970)"},
        {"portrait, then landscape by ResetDC", 9, 1, 2, "page 1: Orientation=0, CustomMediaSize=(2100, 2970)",
         "page 2: Orientation=1, CustomMediaSize=(2100, 2970)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const pxl::Job job = Run([&](nlohmann::json& j) {
            PaperSizeAlone(j, c.paperSize);
            j["public"]["dmOrientation"] = c.orientation;
            j["pages"][1].erase("resetDC");
            if (c.resetOrientation != 0) {
                j["pages"][1]["resetDC"] = {{"public", {{"dmOrientation", c.resetOrientation}}}};
            }
        });
        ExpectWellFormed(job, 1, 2);
        EXPECT_EQ(job.model.GetPage(1)->Summary({"Orientation", "CustomMediaSize"}), c.summary1);
        EXPECT_EQ(job.model.GetPage(2)->Summary({"Orientation", "CustomMediaSize"}), c.summary2);
    }
}

TEST_F(JobEndToEndTest, APaperSizeAloneTakesItsFormsSize)
{
    // Sizes from the sample printer's forms, in tenths of a millimetre.
    struct Case {
        const char* what;
        int paperSize;
        const char* first;
        int resetPaperSize;  // 0: no ResetDC
        const char* second;
    };
    const Case cases[] = {
        {"A4", 9, "page 1: CustomMediaSize=(2100, 2970)", 0, "page 2: CustomMediaSize=(2100, 2970)"},
        {"Legal", 5, "page 1: CustomMediaSize=(2159, 3556)", 0, "page 2: CustomMediaSize=(2159, 3556)"},
        {"Letter, then A4 by ResetDC", 1, "page 1: CustomMediaSize=(2159, 2794)", 9,
         "page 2: CustomMediaSize=(2100, 2970)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const pxl::Job job = Run([&](nlohmann::json& j) {
            PaperSizeAlone(j, c.paperSize);
            if (c.resetPaperSize != 0) {
                j["pages"][1]["resetDC"] = {{"public", {{"dmPaperSize", c.resetPaperSize}}}};
            }
        });
        ExpectWellFormed(job, 1, 2);
        EXPECT_EQ(job.model.GetPage(1)->Summary({"CustomMediaSize"}), c.first);
        EXPECT_EQ(job.model.GetPage(2)->Summary({"CustomMediaSize"}), c.second);
    }
}

TEST_F(JobEndToEndTest, APaperSizeWithHalfItsSizeTakesTheOtherHalfFromTheForm)
{
    // Sizes in tenths of a millimetre; A4 (9) is 2100 by 2970 in the sample printer's forms.
    struct Case {
        const char* what;
        const char* given;  // the one of dmPaperWidth and dmPaperLength the job gives
        int size;
        const char* expected;
    };
    const Case cases[] = {
        {"width only", "dmPaperWidth", 2000, "page 1: CustomMediaSize=(2000, 2970)"},
        {"length only", "dmPaperLength", 3000, "page 1: CustomMediaSize=(2100, 3000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const pxl::Job job = Run([&](nlohmann::json& j) {
            PaperSizeAlone(j, 9);
            j["public"][c.given] = c.size;
        });
        ExpectWellFormed(job, 1, 2);
        EXPECT_EQ(job.model.GetPage(1)->Summary({"CustomMediaSize"}), c.expected);
    }
}

TEST_F(JobEndToEndTest, AResetDcToAnotherPaperSizeReplacesTheWholeSize)
{
    // The job gives Letter with its size; the reset gives A4 by its number alone.
    const pxl::Job job = Run([](nlohmann::json& j) {
        j["public"]["dmPaperSize"] = 1;
        j["public"]["dmPaperWidth"] = 2159;
        j["public"]["dmPaperLength"] = 2794;
        j["pages"][1]["resetDC"] = {{"public", {{"dmPaperSize", 9}}}};
    });
    ExpectWellFormed(job, 1, 2);
    EXPECT_EQ(job.model.GetPage(1)->Summary({"CustomMediaSize"}), "page 1: CustomMediaSize=(2159, 2794)");
    EXPECT_EQ(job.model.GetPage(2)->Summary({"CustomMediaSize"}), "page 2: CustomMediaSize=(2100, 2970)");
}

TEST_F(JobEndToEndTest, TheOrientationSelectionFollowsDmOrientationAndKeepsAChosenLandscape)
{
    // The second sample printer, whose snapshot has both landscape options, starting each page with
    // the bytes of its Orientation option as a GPD does (PCL XL: 0 portrait, 1 landscape, 3 reverse
    // landscape).
    nlohmann::json printer = hostjob::ReadJson(testsupport::SamplesDir() / "printers" / "ql7600cdn.json");
    printer["driver"]["snapshot"] = (testsupport::SamplesDir() / "snapshot" / "quendal_ql7600cdn.gdl").string();
    const nlohmann::json options = {
        {"PORTRAIT", "C0 00 F8 28"}, {"LANDSCAPE_CC90", "C0 01 F8 28"}, {"LANDSCAPE_CC270", "C0 03 F8 28"}};
    nlohmann::json& startPage = printer["commands"]["startPage"];
    startPage.insert(startPage.begin(), nlohmann::json::object({{"feature", "Orientation"}, {"options", options}}));
    hostjob::WriteJson(folder_.path() / "printer.json", printer);
    struct Case {
        int dmOrientation;
        const char* selected;
        int orientation;
    };
    const Case cases[] = {
        {2, "PORTRAIT", 1}, {2, "LANDSCAPE_CC90", 1}, {2, "LANDSCAPE_CC270", 3},
        {1, "LANDSCAPE_CC270", 0}, {0, "LANDSCAPE_CC90", 0}, {3, "LANDSCAPE_CC270", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dmOrientation) + " with " + c.selected);
        nlohmann::json job = hostjob::ReadJson(hostjob::SampleJob());
        job["public"]["dmOrientation"] = c.dmOrientation;
        job["settings"]["Orientation"] = c.selected;
        job["pages"][1].erase("resetDC");
        hostjob::WriteJson(folder_.path() / "job.json", job);
        const PrintRun run = hostjob::RunParvexPrint(folder_.path(), {"--printer", "printer.json", "job.json"});
        ASSERT_EQ(run.status, 0) << run.output;
        const pxl::Job printed = pxl::ReadJob(std::span<const std::uint8_t>(run.spool.data(), run.spool.size()));
        ASSERT_TRUE(printed.spool.Ok()) << printed.spool.error->message;
        ASSERT_EQ(printed.model.PageCount(), 2u);
        EXPECT_EQ(printed.model.GetPage(1)->Summary({"Orientation"}),
                  "page 1: Orientation=" + std::to_string(c.orientation));
    }
}

TEST_F(JobEndToEndTest, OneFontOnFiftyPagesIsDownloadedOnce)
{
    const pxl::Job job = Run([](nlohmann::json& j) {
        j["settings"]["TrueTypeFormat"] = "BITMAP";
        const nlohmann::json page = {
            {"calls",
             {{{"call", "escape"}, {"code", 65584}},
              {{"call", "text"}, {"font", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}, {"size", 60},
               {"x", 300}, {"y", 400}, {"string", "Same font"}, {"color", {0, 0, 0}}}}}};
        j["pages"] = nlohmann::json::array();
        for (int i = 0; i < 50; ++i) {
            j["pages"].push_back(page);
        }
    });
    ExpectWellFormed(job, 1, 50);
    std::size_t headers = 0;
    std::size_t texts = 0;
    for (int number = 1; number <= 50; ++number) {
        const pxl::Page* page = job.model.GetPage(number);
        headers += page->OperatorsNamed("BeginFontHeader").size();
        texts += page->OperatorsNamed("Text").size();
    }
    EXPECT_EQ(headers, 1u);
    EXPECT_EQ(texts, 50u);
}

}  // namespace
