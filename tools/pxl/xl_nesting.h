// The one rule of how a job's sessions and pages nest, which every reading of a stream applies as
// its operators come: a session or page that begins inside another, or ends without beginning,
// is a fault of the stream at that operator; a stream that ends with a page or a session open is
// incomplete where it ends. Pages are counted over the whole input, across its streams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace pxl {

// A place in the input and what is wrong there.
struct ModelProblem {
    std::size_t offset = 0;
    std::string message;
};

inline constexpr std::uint8_t kBeginSession = 0x41;
inline constexpr std::uint8_t kEndSession = 0x42;
inline constexpr std::uint8_t kBeginPage = 0x43;
inline constexpr std::uint8_t kEndPage = 0x44;

class NestingRule {
public:
    // A stream begins: outside any session and page.
    void StartStream() { session_ = page_ = false; }

    // The operator of `code`: its fault ("EndPage without BeginPage"), or none.
    std::optional<std::string> Apply(std::uint8_t code)
    {
        if (code < kBeginSession || code > kEndPage) {
            return std::nullopt;  // most operators: nothing to check
        }
        return Nest(code);
    }

    // Where a stream that ends at `end` leaves a page or a session open; none when it closes them.
    std::optional<ModelProblem> End(std::size_t end) const;

    int pages() const { return pages_; }

private:
    std::optional<std::string> Nest(std::uint8_t code);

    bool session_ = false;  // opened by BeginSession
    bool page_ = false;
    int pages_ = 0;  // BeginPage operators so far: the number of the page open
};

}  // namespace pxl
