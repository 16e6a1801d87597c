// The block-wise comparisons, copies and searches of the tokenizer at every length around their
// block sizes (4, 8, 16 and 32 units): each text lives in a heap block of exactly its size, so that
// the sanitizer sees a block read or written one unit outside it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "capability/tree/gdl_text_scan.h"

namespace {

constexpr size_t kLongest = 41;

// n units of "abc…" in a block of exactly n units.
std::unique_ptr<char16_t[]> ExactText(size_t n)
{
    std::unique_ptr<char16_t[]> text(new char16_t[n == 0 ? 1 : n]);
    for (size_t i = 0; i < n; ++i) {
        text[i] = static_cast<char16_t>(u'a' + i % 26);
    }
    return text;
}

TEST(SnapshotTextScan, TextsAreEqualOnlyWhenEveryUnitIs)
{
    for (size_t n = 0; n <= kLongest; ++n) {
        const auto a = ExactText(n);
        const auto b = ExactText(n);
        EXPECT_TRUE(gdlscan::SameText(std::u16string_view(a.get(), n), std::u16string_view(b.get(), n))) << n;
        for (size_t at = 0; at < n; ++at) {
            b[at] = u'#';
            EXPECT_FALSE(gdlscan::SameText(std::u16string_view(a.get(), n), std::u16string_view(b.get(), n)))
                << "length " << n << ", differing at " << at;
            EXPECT_FALSE(gdlscan::SameUnits(a.get(), b.get(), n)) << "length " << n << ", differing at " << at;
            b[at] = a[at];
        }
        if (n > 0) {
            EXPECT_FALSE(gdlscan::SameText(std::u16string_view(a.get(), n), std::u16string_view(b.get(), n - 1))) << n;
        }
    }
}

TEST(SnapshotTextScan, CopiesWriteExactlyTheirUnits)
{
    for (size_t n = 0; n <= kLongest; ++n) {
        const auto in = ExactText(n);
        // One guard unit on each side of the destination.
        std::u16string out(n + 2, u'=');
        gdlscan::CopyUnits(out.data() + 1, in.get(), n);
        EXPECT_EQ(out, u"=" + std::u16string(in.get(), n) + u"=") << n;

        std::u16string copied(n + 2, u'=');
        EXPECT_TRUE(gdlscan::CopyUnlessAny(std::u16string_view(in.get(), n), 0, n, copied.data() + 1,
                                           gdlscan::UnitIs{u'#'}))
            << n;
        EXPECT_EQ(copied, out) << n;
    }
}

TEST(SnapshotTextScan, ACopyStopsAtAUnitItMayNotCopyWhereverItStands)
{
    for (size_t n = 1; n <= kLongest; ++n) {
        const auto in = ExactText(n);
        for (size_t at = 0; at < n; ++at) {
            const char16_t kept = in[at];
            in[at] = u'&';
            std::u16string out(n, u'=');
            EXPECT_FALSE(gdlscan::CopyUnlessAny(std::u16string_view(in.get(), n), 0, n, out.data(),
                                                gdlscan::UnitIsOneOf3{u'&', u'<', u'>'}))
                << "length " << n << ", stop at " << at;
            in[at] = kept;
        }
    }
}

TEST(SnapshotTextScan, SearchesFindTheFirstMatchInTheirRange)
{
    for (size_t n = 1; n <= kLongest; ++n) {
        const auto text = ExactText(n);
        const std::u16string_view view(text.get(), n);
        EXPECT_EQ(gdlscan::FindUnit(view, 0, u'<'), gdlscan::kNotFound) << n;
        for (size_t at = 0; at < n; ++at) {
            const char16_t kept = text[at];
            text[at] = u'<';
            EXPECT_EQ(gdlscan::FindUnit(view, 0, u'<'), at) << "length " << n << ", at " << at;
            EXPECT_EQ(gdlscan::FindAnyOf3(view, 0, u'"', u'\'', u'<'), at) << "length " << n << ", at " << at;
            // A range that ends at the match does not hold it, even when a block reads past its end.
            EXPECT_EQ(gdlscan::FindUnit(view, 0, at, u'<'), gdlscan::kNotFound) << "length " << n << ", at " << at;
            EXPECT_EQ(gdlscan::FindUnit(view, at + 1, u'<'), gdlscan::kNotFound) << "length " << n << ", at " << at;
            text[at] = u'\t';
            EXPECT_EQ(gdlscan::FindAtMost(view, 0, n, u' '), at) << "length " << n << ", at " << at;
            text[at] = kept;
        }
    }
}

TEST(SnapshotTextScan, AMarkerIsFoundOnlyWhole)
{
    const struct {
        const char16_t* text;
        const char16_t* marker;
        size_t found;
    } cases[] = {
        {u"<a>]]>", u"]]>", 3},
        {u"<a>]]", u"]]>", gdlscan::kNotFound},
        {u"]]]]>", u"]]>", 2},
        {u"--x-->", u"-->", 3},
        {u"", u"-->", gdlscan::kNotFound},
    };
    for (const auto& c : cases) {
        const std::u16string_view text(c.text);
        auto exact = ExactText(text.size());
        std::copy(text.begin(), text.end(), exact.get());
        EXPECT_EQ(gdlscan::FindText(std::u16string_view(exact.get(), text.size()), 0, c.marker), c.found)
            << std::string(text.begin(), text.end());
    }
}

}  // namespace
