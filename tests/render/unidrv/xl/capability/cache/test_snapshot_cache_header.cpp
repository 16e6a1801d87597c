// The cache file header: "Version-", the version "1.0" up to the first comma, then the text.
#include <gtest/gtest.h>

#include <string>

#include "capability/cache/snapshot_cache_file.h"
#include "win/errors.h"

namespace {

TEST(SnapshotCacheHeader, OnlyVersionOnePointZeroWithACommaPasses)
{
    struct Case {
        std::u16string text;
        HRESULT result;
        std::u16string after;
    };
    // The text up to the first comma is compared as characters, not as a number, so "1.00" fails.
    // In "Version-,1.0," that comma comes at once and leaves an empty version. Nothing may precede
    // the prefix, be it a space or a byte-order mark, and its case counts.
    const Case cases[] = {
        {u"Version-1.0,GDL-<SnapshotRoot/>", S_OK, u"GDL-<SnapshotRoot/>"},
        {u"Version-1.0,", S_OK, u""},
        {u"Version-1.0,XML-<x/>", S_OK, u"XML-<x/>"},
        {u"Version-1.0,GDL-a,b", S_OK, u"GDL-a,b"},
        {u"Version-2.0,GDL-<x/>", E_FAIL, u"Version-2.0,GDL-<x/>"},
        {u"Version-1.00,GDL-<x/>", E_FAIL, u"Version-1.00,GDL-<x/>"},
        {u"Version-1.0GDL-<x/>", E_FAIL, u"Version-1.0GDL-<x/>"},
        {u"Version-,1.0,GDL-", E_FAIL, u"Version-,1.0,GDL-"},
        {u"version-1.0,GDL-<x/>", E_FAIL, u"version-1.0,GDL-<x/>"},
        {u" Version-1.0,GDL-<x/>", E_FAIL, u" Version-1.0,GDL-<x/>"},
        {u"\xFEFFVersion-1.0,GDL-<x/>", E_FAIL, u"\xFEFFVersion-1.0,GDL-<x/>"},
        {u"Version-", E_FAIL, u"Version-"},
        {u"", E_FAIL, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        SnapshotText text(c.text);
        EXPECT_EQ(SnapshotCacheFile::CheckHeader(text), c.result);
        // A good header is cut off the text in place, so "Version-1.0," leaves an empty text and
        // still succeeds. A refused text stays whole, header included.
        EXPECT_EQ(text.View(), c.after);
    }
}

}  // namespace
