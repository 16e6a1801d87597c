// Sessions and pages built from the operators: page summaries for assertions, attribute lookups,
// and the nesting faults the model reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pxl/job_model.h"
#include "pxl_reader_bytes.h"

namespace {

using pxltest::B;
using pxltest::kEnterXl;
using pxltest::kExit;

// Page 1: letter, media source 5, long-edge duplex, a path, 3 copies.
// Page 2: other envelope at origin (120, 0), media source 4, simplex, 1 copy.
std::string TwoPageJob() {
    // The array length 0E is 14, the number of characters in OTHER ENVELOPE, and has to change
    // with that text. The id and the BeginPage that belong to it follow in the next block of
    // bytes. PageCopies is written on EndPage, so a page's settings are spread over both of its
    // ends.
    return kEnterXl + pxltest::kHeaderLine + pxltest::SessionStart600() +
           B({0xC0, 0x05, 0xF8, 0x26, 0xC0, 0x01, 0xF8, 0x35,                    //
              0xD1, 0x6F, 0x08, 0xEA, 0x0A, 0xF8, 0x2F, 0xC0, 0x02, 0xF8, 0x30, 0x43,  //
              0x85,                                                              // NewPath
              0xC1, 0x03, 0x00, 0xF8, 0x31, 0x44,                                //
              0xC0, 0x04, 0xF8, 0x26, 0xC0, 0x00, 0xF8, 0x34,                    //
              0xC8, 0xC0, 0x0E}) +
           "OTHER ENVELOPE" +
           B({0xF8, 0x25, 0x43, 0xD3, 0x78, 0x00, 0x00, 0x00, 0xF8, 0x2A, 0x75,  //
              0x61,                                                              // PushGS
              0xC1, 0x01, 0x00, 0xF8, 0x31, 0x44,                                //
              0x42}) +
           kExit + "@PJL EOJ\n";
}

TEST(PxlJobModel, TwoPagesWithTheirSetUp) {
    pxl::Job job = pxl::ReadJob(TwoPageJob());
    ASSERT_TRUE(job.spool.Ok()) << pxl::Describe(*job.spool.error);
    EXPECT_TRUE(job.model.problems.empty());
    ASSERT_EQ(job.model.sessions.size(), 1u);
    ASSERT_EQ(job.model.PageCount(), 2u);

    // Pages are numbered from 1 across the whole job.
    const pxl::Page* first = job.model.GetPage(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Summary({"MediaSource", "DuplexPageMode"}), "page 1: MediaSource=5, DuplexPageMode=1");
    // Without arguments, Summary gathers the attributes of BeginPage, of the set-up operators and
    // of EndPage, in stream order. That is why PageCopies comes last here and PageOrigin stands
    // just before it on page 2.
    EXPECT_EQ(first->Summary(),
              "page 1: MediaSource=5, DuplexPageMode=1, CustomMediaSize=(2159, 2794), CustomMediaSizeUnits=2, "
              "PageCopies=3");
    EXPECT_TRUE(first->setup.empty());
    ASSERT_EQ(first->body.size(), 1u);
    EXPECT_EQ(first->body[0].name, "NewPath");
    ASSERT_TRUE(first->end.has_value());
    EXPECT_EQ(first->Find("PageCopies")->value.Int(), 3);

    const pxl::Page* second = job.model.GetPage(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Summary(),
              "page 2: MediaSource=4, SimplexPageMode=0, MediaSize=\"OTHER ENVELOPE\", PageOrigin=(120, 0), "
              "PageCopies=1");
    // An attribute asked for by name but not written on the page is shown as absent instead of
    // being left out, so an assertion can also state that something is missing.
    EXPECT_EQ(second->Summary({"DuplexPageMode", "PageOrigin"}), "page 2: DuplexPageMode=absent, PageOrigin=(120, 0)");
    ASSERT_EQ(second->setup.size(), 1u);
    EXPECT_EQ(second->setup[0].name, "SetPageOrigin");
    // The body holds every operator between BeginPage and EndPage, set-up included: SetPageOrigin
    // is counted here as well as in setup, next to PushGS.
    EXPECT_EQ(second->body.size(), 2u);
    EXPECT_EQ(second->OperatorsNamed("PushGS").size(), 1u);
    EXPECT_EQ(job.model.GetPage(3), nullptr);
    // Page 0 has to be handled explicitly, since subtracting 1 from an unsigned zero would give a
    // huge index.
    EXPECT_EQ(job.model.GetPage(0), nullptr);
}

TEST(PxlJobModel, SessionAttributesAndOperators) {
    pxl::Job job = pxl::ReadJob(TwoPageJob());
    ASSERT_EQ(job.model.sessions.size(), 1u);
    const pxl::Session& session = job.model.sessions[0];
    ASSERT_TRUE(session.begin.has_value());
    ASSERT_TRUE(session.end.has_value());
    EXPECT_EQ(session.Find("UnitsPerMeasure")->value.elements, (std::vector<double>{600, 600}));
    EXPECT_EQ(session.Find("DataOrg")->value.Int(), 1);
    ASSERT_NE(session.FindOperator("Comment"), nullptr);
    EXPECT_EQ(session.FindOperator("Comment")->Find("CommentData")->value.Text(), "Quendal Enhanced XL=1.0");
    // Operators inside pages are not in this list, nor are BeginSession and EndSession, which have
    // fields of their own.
    EXPECT_EQ(session.operators.size(), 2u);  // OpenDataSource, Comment
    // PageCopies does occur in the job, but on EndPage, and a session lookup does not reach into
    // its pages.
    EXPECT_EQ(session.Find("PageCopies"), nullptr);
}

TEST(PxlJobModel, ManualDuplexWritesBothModesOnOnePage) {
    // Both pending duplex marks, then a letter page.
    pxl::Job job = pxl::ReadJob(pxltest::kShortHeader +
                                B({0xC0, 0xFE, 0xF8, 0x35, 0xC0, 0xFF, 0xF8, 0x35, 0xD1, 0x6F, 0x08, 0xEA, 0x0A,
                                   0xF8, 0x2F, 0xC0, 0x02, 0xF8, 0x30, 0x43, 0x44}));
    const pxl::Page* page = job.model.GetPage(1);
    ASSERT_NE(page, nullptr);
    // The same attribute id occurs twice on one BeginPage, with the values FE and FF. Both are
    // kept, in the order written, so a summary can list a name more than once.
    EXPECT_EQ(page->Summary(),
              "page 1: DuplexPageMode=254, DuplexPageMode=255, CustomMediaSize=(2159, 2794), CustomMediaSizeUnits=2");
}

TEST(PxlJobModel, PagesAcrossStreamsAreCountedOnAndUnendedPagesKept) {
    // The first stream is complete. The second stops after NewPath, with neither its page nor its
    // session closed.
    std::string job = kEnterXl + pxltest::kShortHeader + B({0x41, 0x43, 0x44, 0x42}) + kExit + kEnterXl +
                      pxltest::kShortHeader + B({0x41, 0x43, 0x85});
    pxl::Job read = pxl::ReadJob(job);
    // Input that ends inside an open page is not a reading fault. The missing ends only show as
    // empty optionals.
    ASSERT_TRUE(read.spool.Ok());
    ASSERT_EQ(read.model.sessions.size(), 2u);
    // Numbering does not restart with the second stream, so its only page is number 2.
    const pxl::Page* second = read.model.GetPage(2);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->end.has_value());
    EXPECT_FALSE(read.model.sessions[1].end.has_value());
    EXPECT_EQ(second->Summary(), "page 2:");
}

TEST(PxlJobModel, PagesOutsideASessionGetOneWithoutBeginSession) {
    // Both pages fall into the same implied session, whose begin stays empty. Leaving out
    // BeginSession is not counted as a problem.
    pxl::Job job = pxl::ReadJob(pxltest::kShortHeader + B({0x43, 0x44, 0x43, 0x44}));
    ASSERT_EQ(job.model.sessions.size(), 1u);
    EXPECT_FALSE(job.model.sessions[0].begin.has_value());
    EXPECT_EQ(job.model.PageCount(), 2u);
    EXPECT_TRUE(job.model.problems.empty());
}

struct NestingCase {
    const char* label;
    std::string binary;  // after kShortHeader, which ends at offset 18
    // The position of the operator that breaks the nesting, counted from the start of the header:
    // for the bytes 41 44 that is 18 + 1 = 19.
    std::size_t offset;
    const char* message;
};

class PxlNesting : public testing::TestWithParam<NestingCase> {};

// Operators that do not nest are a fault of the stream, where the reading stops (whatever follows),
// and the model names it.
TEST_P(PxlNesting, ReportsTheFaultyOperator) {
    const NestingCase& c = GetParam();
    // The trailing FF is an unknown tag. If the reader carried on after the nesting fault, the
    // error reported could be that one instead.
    pxl::Job job = pxl::ReadJob(pxltest::kShortHeader + c.binary + B({0xFF}));
    ASSERT_TRUE(job.spool.error.has_value());
    EXPECT_EQ(pxl::ErrorKindName(job.spool.error->kind), "OperatorNesting");
    EXPECT_EQ(job.spool.error->offset, c.offset);
    EXPECT_EQ(job.spool.error->message, c.message);
    // The model repeats the reader's fault as exactly one problem, with the same offset and text.
    ASSERT_EQ(job.model.problems.size(), 1u);
    EXPECT_EQ(job.model.problems[0].offset, c.offset);
    EXPECT_EQ(job.model.problems[0].message, c.message);
}

// The page number in a message is the running count: in the last case pages 1 and 2 are closed,
// the third opens at 23 and the next BeginPage at 24 is inside page 3. An open page is named in
// preference to a session: in session_in_page the first session is already closed, so the page
// lies outside it and the second BeginSession is reported as inside page 1.
INSTANTIATE_TEST_SUITE_P(
    Faults, PxlNesting,
    testing::Values(NestingCase{"end_page_alone", B({0x41, 0x44}), 19, "EndPage without BeginPage"},
                    NestingCase{"page_in_page", B({0x41, 0x43, 0x43, 0x44}), 20, "BeginPage inside page 1"},
                    NestingCase{"session_ends_in_page", B({0x41, 0x43, 0x42}), 20, "EndSession inside page 1"},
                    NestingCase{"session_in_session", B({0x41, 0x41}), 19, "BeginSession inside a session"},
                    NestingCase{"end_session_alone", B({0x42}), 18, "EndSession without BeginSession"},
                    NestingCase{"session_in_page", B({0x41, 0x42, 0x43, 0x41}), 21, "BeginSession inside page 1"},
                    NestingCase{"third_page_in_third", B({0x41, 0x43, 0x44, 0x43, 0x44, 0x43, 0x43}), 24,
                                "BeginPage inside page 3"}),
    [](const testing::TestParamInfo<NestingCase>& info) { return std::string(info.param.label); });

}  // namespace
