// A job's session and one page as the universal driver drives them: EnablePDEV, the job start and
// session callbacks, then media source, duplex, page size and page end, with the spool stream
// going through the host's driver helper and the plug-in's WritePrinter into a spooler job. The
// reader takes the spooled bytes apart again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/callbacks/command_callbacks.h"
#include "plugin/device/xl_pdev.h"
#include "plugin/entry/xl_render_plugin.h"
#include "pxl/job_model.h"
#include "pxl/spool_reader.h"
#include "standin/spooler.h"
#include "driver/unidrv_helper.h"
#include "xl_test_callbacks.h"
#include "xl_test_device.h"
#include "xl_test_snapshot.h"

namespace {

using xltest::Bytes;
using xltest::Join;

// Holds a real plug-in and a host helper that point at each other: the plug-in writes through the
// helper, and the helper hands the bytes to the plug-in's writer. SetUp makes both links before
// EnablePDEV, and TearDown undoes them in reverse.
class JobStream : public ::testing::Test {
protected:
    void SetUp() override
    {
        helper_ = new host::UnidrvHelper();
        // These settings decide the expected bytes: the resolution gives the 1200 in the preamble,
        // printer collation lets the copy count through to the page end, and the tray and duplexer
        // must be installed for their operators to be written.
        helper_->SetSetting("Resolution", "Qnd1200dpi");
        helper_->SetSetting("JobCollationOrigin", "PRINTER");
        helper_->SetSetting("Tray2", "Installed");
        helper_->SetSetting("JobDuplexSupport", "AUTO");
        helper_->SetSetting("Duplexer", "Installed");
        plugin_ = new XlRenderPlugin();
        ASSERT_EQ(plugin_->PublishDriverInterface(helper_), S_OK);
        helper_->SetPluginWriter(plugin_);

        device_.publicDm.dmDefaultSource = 2;
        device_.publicDm.dmDuplex = DMDUP_VERTICAL;
        PDEVOEM out = nullptr;
        DRVENABLEDATA unidrv{};
        ASSERT_EQ(plugin_->EnablePDEV(&device_.device, nullptr, 0, nullptr, sizeof(GDIINFO), &device_.gdiInfo,
                                      sizeof(DEVINFO), &device_.devInfo, &unidrv, &out),
                  S_OK);
        device_.device.pdevOEM = out;
        // The snapshot can be put in place once EnablePDEV has made the pdev. Its options must
        // offer the tray and automatic duplex, since the settings alone are not enough for either.
        auto* snapshot = new xltest::TestSnapshot();
        snapshot->options = {{"InputBin", "QndTray2"}, {"JobDuplexSupport", "AUTO"}};
        static_cast<XlPdev*>(out)->snapshot = snapshot;
    }
    void TearDown() override
    {
        // The pdev goes first, while plug-in and helper still exist. The helper then lets go of
        // its writer before the plug-in is released, so it is not left with a pointer to a
        // released object.
        plugin_->DisablePDEV(&device_.device);
        helper_->SetPluginWriter(nullptr);
        plugin_->Release();
        helper_->Release();
    }

    // Sends one command as the universal driver would, with a null pointer when there are no
    // parameters. The result starts at -1, so the check for 0 also proves that the callback stored
    // it. A failed ASSERT leaves this helper but not the calling test.
    void Callback(DWORD id, std::vector<DWORD> params = {})
    {
        INT result = -1;
        ASSERT_EQ(plugin_->CommandCallback(&device_.device, id, static_cast<DWORD>(params.size()),
                                           params.empty() ? nullptr : params.data(), &result),
                  S_OK);
        EXPECT_EQ(result, 0);
    }

    std::vector<BYTE> Spooled() const { return standin::JobBytes(device_.printerHandle); }

    xltest::TestDevice device_;
    host::UnidrvHelper* helper_ = nullptr;
    XlRenderPlugin* plugin_ = nullptr;
};

const std::string kPreamble = "@PJL SET RESOLUTION=1200\n@PJL ENTER LANGUAGE=PCLXL\n";
const std::string kHeader = ") HP-PCL XL;2;1;Comment Parvex render plug-in, class 2.1 stream\n";
// Multi-byte values have their low byte first, so 0xB0 0x04 is 1200. The 0x17 is the length of the
// comment text, 23 characters, and must change along with it.
const std::vector<BYTE> kSessionStart =
    Join({Bytes({0xD1, 0xB0, 0x04, 0xB0, 0x04, 0xF8, 0x89, 0xC0, 0x00, 0xF8, 0x86, 0xC0, 0x06, 0xF8, 0x8F, 0x41,
                 0xC0, 0x00, 0xF8, 0x88, 0xC0, 0x01, 0xF8, 0x82, 0x48, 0xC8, 0xC0, 0x17}),
          Bytes(std::string("Quendal Enhanced XL=1.0")), Bytes({0xF8, 0x81, 0x47})});
// 0x6F 0x08 is 0x086F = 2159 and 0xEA 0x0A is 0x0AEA = 2794, low byte first as in the session
// start. The two copies come from the parameter given to the page end.
const std::vector<BYTE> kPage = Bytes({0xC0, 0x05, 0xF8, 0x26,                                // MediaSource tray 2
                                       0xC0, 0x00, 0xF8, 0x35,                                // long-edge duplex
                                       0xD1, 0x6F, 0x08, 0xEA, 0x0A, 0xF8, 0x2F,              // 2159 x 2794
                                       0xC0, 0x02, 0xF8, 0x30, 0x43,                          // tenths of a mm, BeginPage
                                       0xC1, 0x02, 0x00, 0xF8, 0x31, 0x44});                  // 2 copies, EndPage

TEST_F(JobStream, SessionAndPageReachTheSpoolerAsWritten)
{
    Callback(kCallbackStartJob, {0, 13200, 10200});
    // The job settings that the job start writes are checked elsewhere; from here on the bytes are exact.
    const std::size_t jobSettingsEnd = Spooled().size();
    // The order of these calls is the order of the stream: the session must be open before the
    // page's attributes, and media source, duplex and size must come before the BeginPage operator
    // that the page size callback writes.
    Callback(kCallbackBeginSession);
    Callback(kCallbackMediaSource);
    Callback(kCallbackDuplexMode);
    Callback(kCallbackBeginPage);
    Callback(kCallbackEndPage, {2});

    const std::vector<BYTE> spooled = Spooled();
    // The iterator below would be out of range if the job had become shorter, so the test stops
    // here in that case.
    ASSERT_GE(spooled.size(), jobSettingsEnd);
    EXPECT_EQ(std::vector<BYTE>(spooled.begin() + static_cast<std::ptrdiff_t>(jobSettingsEnd), spooled.end()),
              Join({Bytes(kPreamble), Bytes(kHeader), kSessionStart, kPage}));

    // The same bytes are now parsed, so a wrong byte table above cannot pass just because the
    // plug-in makes the same mistake.
    const pxl::Job job = pxl::ReadJob(std::span<const std::uint8_t>(spooled.data(), spooled.size()));
    ASSERT_TRUE(job.spool.Ok()) << job.spool.error->message;
    const std::vector<std::string> pjl = job.spool.PjlLines();
    ASSERT_GE(pjl.size(), 2u);
    // The job start writes further PJL lines before these, so the last two are compared.
    EXPECT_EQ(std::vector<std::string>(pjl.end() - 2, pjl.end()),
              (std::vector<std::string>{"@PJL SET RESOLUTION=1200", "@PJL ENTER LANGUAGE=PCLXL"}));
    ASSERT_EQ(job.spool.streams.size(), 1u);
    const pxl::StreamHeader& header = job.spool.streams[0].header;
    EXPECT_EQ(header.binding, ')');
    EXPECT_EQ(header.protocolClass, "2");
    EXPECT_EQ(header.revision, "1");

    ASSERT_EQ(job.model.sessions.size(), 1u);
    EXPECT_TRUE(job.model.problems.empty());
    const pxl::Session& session = job.model.sessions[0];
    ASSERT_TRUE(session.begin.has_value());
    const pxl::Attribute* units = session.Find("UnitsPerMeasure");
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->value.Int(0), 1200);
    EXPECT_EQ(units->value.Int(1), 1200);
    ASSERT_NE(session.Find("Measure"), nullptr);
    EXPECT_EQ(session.Find("Measure")->value.Int(), 0);
    ASSERT_NE(session.Find("ErrorReport"), nullptr);
    EXPECT_EQ(session.Find("ErrorReport")->value.Int(), 6);
    const pxl::Operator* comment = session.FindOperator("Comment");
    ASSERT_NE(comment, nullptr);
    ASSERT_NE(comment->Find("CommentData"), nullptr);
    EXPECT_EQ(comment->Find("CommentData")->value.Text(), "Quendal Enhanced XL=1.0");

    ASSERT_EQ(job.model.PageCount(), 1u);
    // Pages are numbered from 1 here, so with a page count of one this is the whole job.
    const pxl::Page* page = job.model.GetPage(1);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->end.has_value());
    struct Expected {
        const char* name;
        std::vector<std::int64_t> values;
    };
    for (const Expected& e : {Expected{"MediaSource", {5}}, Expected{"DuplexPageMode", {0}},
                              Expected{"CustomMediaSize", {2159, 2794}}, Expected{"CustomMediaSizeUnits", {2}},
                              Expected{"PageCopies", {2}}}) {
        const pxl::Attribute* a = page->Find(e.name);
        ASSERT_NE(a, nullptr) << e.name;
        // The number of values is checked first because the loop reads by index; CustomMediaSize
        // has two, the others one.
        ASSERT_EQ(a->value.Count(), e.values.size()) << e.name;
        for (std::size_t i = 0; i < e.values.size(); ++i) {
            EXPECT_EQ(a->value.Int(i), e.values[i]) << e.name;
        }
    }
}

}  // namespace
