/*
 * Tracks the open session and page as two flags and a page counter, and checks session and page
 * operators against them. A faulty operator returns its message before any state changes, so the
 * next one is judged as if it had not come.
 */
#include "pxl/xl_nesting.h"

namespace pxl {

std::optional<std::string> NestingRule::Nest(std::uint8_t code)
{
    const auto page = [this] { return "page " + std::to_string(pages_); };
    switch (code) {
        case kBeginSession:
            if (session_) return "BeginSession inside a session";
            if (page_) return "BeginSession inside " + page();
            session_ = true;
            break;
        case kEndSession:
            if (page_) return "EndSession inside " + page();
            if (!session_) return "EndSession without BeginSession";
            session_ = false;
            break;
        case kBeginPage:
            if (page_) return "BeginPage inside " + page();
            // Counted only once accepted: a second BeginPage within page 1 reports "page 1" and
            // leaves the count at 1.
            ++pages_;
            page_ = true;
            break;
        default:  // kEndPage
            if (!page_) return "EndPage without BeginPage";
            page_ = false;
            break;
    }
    return std::nullopt;
}

std::optional<ModelProblem> NestingRule::End(std::size_t end) const
{
    // The page is tested first, so with both open only the page is reported.
    if (page_) return ModelProblem{end, "the PCL XL stream ends inside page " + std::to_string(pages_) + " (no EndPage)"};
    if (session_) return ModelProblem{end, "the PCL XL stream ends inside a session (no EndSession)"};
    return std::nullopt;
}

}  // namespace pxl
