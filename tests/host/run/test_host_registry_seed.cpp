// Registry values from the printer description reach the plug-in: a custom form seeded in the
// user's settings for the printer makes the job's form one the printer offers, so the job start
// sends the custom paper size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "host/host_job_runs.h"
#include "pxl/job_model.h"

namespace {

// The sample printer's settings key: vendor key name "Printer" (its data file starts with "QL"),
// the plug-in's key "PCLPlugIn", then its installed name.
constexpr const char* kSettingsKey = "Software\\Printer\\PCLPlugIn\\Quendal QL-4200dn";
constexpr const char* kOtherPrinterKey = "Software\\Printer\\PCLPlugIn\\Another printer";

// A custom form as the user's registry holds it: the name in UTF-16 with its NUL in 130 bytes,
// 2 bytes of padding, then width and height in micrometres (140 bytes, little-endian).
nlohmann::json CustomFormValue(const std::string& name, std::int32_t width, std::int32_t height)
{
    std::vector<int> bytes(140, 0);
    for (std::size_t i = 0; i < name.size(); ++i) {
        bytes[i * 2] = static_cast<unsigned char>(name[i]);
    }
    for (int b = 0; b < 4; ++b) {
        bytes[132 + b] = (width >> (8 * b)) & 0xFF;
        bytes[136 + b] = (height >> (8 * b)) & 0xFF;
    }
    return bytes;
}

nlohmann::json CustomFormSeeds(const std::string& settingsKey)
{
    return nlohmann::json::array({
        {{"hive", "HKCU"}, {"key", settingsKey}, {"name", "NumberOfCustomForms"}, {"dword", 1}},
        {{"hive", "HKEY_CURRENT_USER"},
         {"key", settingsKey + "\\CustomForms"},
         {"name", "Banner"},
         {"binary", CustomFormValue("Banner 8x30", 203200, 762000)}},
    });
}

TEST(HostRegistrySeed, ASeededCustomFormIsOfferedToTheJob)
{
    const struct {
        const char* what;
        nlohmann::json registry;
        bool customPaper;
    } cases[] = {
        {"seeded under the printer's key", CustomFormSeeds(kSettingsKey), true},
        {"nothing seeded", nlohmann::json::array(), false},
        {"seeded under another printer's key", CustomFormSeeds(kOtherPrinterKey), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir folder;
        nlohmann::json printer = hostjob::ReadJson(hostjob::SamplePrinter());
        printer["driver"]["snapshot"] = (testsupport::SamplesDir() / "snapshot" / "quendal_ql4200dn.gdl").string();
        printer["registry"] = c.registry;
        nlohmann::json job = hostjob::ReadJson(hostjob::SampleJob());
        job["public"]["dmFormName"] = "Banner 8x30";
        job["public"]["dmPaperSize"] = 256;
        job["public"]["dmPaperWidth"] = 2032;
        job["public"]["dmPaperLength"] = 7620;
        hostjob::WriteJson(folder.path() / "printer.json", printer);
        hostjob::WriteJson(folder.path() / "job.json", job);
        const hostjob::PrintRun run = hostjob::RunParvexPrint(folder.path(), {"--printer", "printer.json", "job.json"});
        ASSERT_EQ(run.status, 0) << run.output;
        const pxl::Job parsed = pxl::ReadJob(std::span<const std::uint8_t>(run.spool.data(), run.spool.size()));
        ASSERT_TRUE(parsed.spool.Ok()) << parsed.spool.error->message;
        const std::vector<std::string> lines = parsed.spool.PjlLines();
        const auto has = [&](const char* line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
        // 30 by 8 inches.
        EXPECT_EQ(has("@PJL SET LCUSTOMPAPERUNITS=INCHES"), c.customPaper);
        EXPECT_EQ(has("@PJL SET LCUSTOMPAPERHEIGHT=30.00"), c.customPaper);
        EXPECT_EQ(has("@PJL SET LCUSTOMPAPERWIDTH=8.00"), c.customPaper);
    }
}

}  // namespace
