// Which Blt calls the hooks keep for the plug-in (own fills, JPEG) and which go to Unidrv unchanged.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hooks_fixture.h"
#include "plugin/hooks/ddi_hooks.h"
#include "run/sample_images.h"
#include "settings/devmode/private_devmode.h"
#include "standin/gdi_objects.h"

namespace {

using hookstest::HookTest;
using hookstest::Unidrv;

// Runs a table of Blt calls through the four hooks and checks where each one ends: in the fake
// Unidrv, in the plug-in's own fill, or as JPEG data in the spool stream. A row names the hook,
// the source and the settings that steer the decision; MakeSource builds the surface and Call
// turns the row into a hook call. The loop clears Unidrv().calls and notes the length of
// helper_.writes first, so it judges only what that one call added. A separate test takes the
// private devmode away and expects the bitmap to be passed on.
enum class Hook { BitBlt, CopyBits, StretchBlt, StretchBltRop };
enum class Source { None, Bitmap24Tiny, Bitmap32Tiny, Bitmap8, BrokenJpeg, GrayJpeg, ColorJpeg, Bitmap24Plain };
enum class Outcome {
    Unidrv,   // Unidrv's function got the call with the caller's source
    OwnFill,  // answered TRUE without Unidrv seeing the caller's source
    Printer,  // answered TRUE with a JPEG image in the spool stream, without Unidrv
};

// The names must match the strings that the recorder's Functions() returns, because the test
// compares them exactly. The return after the switch is reached only by a value outside the enum.
const char* HookName(Hook hook)
{
    switch (hook) {
    case Hook::BitBlt:
        return "DrvBitBlt";
    case Hook::CopyBits:
        return "DrvCopyBits";
    case Hook::StretchBlt:
        return "DrvStretchBlt";
    case Hook::StretchBltRop:
        return "DrvStretchBltROP";
    }
    return "";
}

// Source::None gives null, which the test turns into a null SURFOBJ. Otherwise the caller owns the
// surface and has to keep it for as long as it uses the SURFOBJ taken from it.
std::unique_ptr<standin::GdiSurface> MakeSource(Source source)
{
    switch (source) {
    case Source::None:
        return nullptr;
    case Source::Bitmap24Tiny:
        // 4 bytes of bits: no JPEG is ever smaller.
        return standin::GdiSurface::Bitmap(1, 1, BMF_24BPP);
    case Source::Bitmap32Tiny:
        // One pixel at 32 bits is 4 bytes, as is the 24-bit pixel once its 3 bytes are padded to a
        // full DWORD scan line, so the size argument holds here too.
        return standin::GdiSurface::Bitmap(1, 1, BMF_32BPP);
    case Source::Bitmap8:
        // This has 64 * 64 = 4096 bytes of bits, so its depth, not a tiny size, is what sets it
        // apart from the other bitmaps.
        return standin::GdiSurface::Bitmap(64, 64, BMF_8BPP);
    case Source::BrokenJpeg:
        // Start and end of image with nothing between: no printer takes it.
        return standin::GdiSurface::Jpeg({0xFF, 0xD8, 0xFF, 0xD9});
    case Source::GrayJpeg:
        // Grayscale at 72 dots per inch: the printer takes it as it is.
        return standin::GdiSurface::Jpeg(host::MakeGradientJpeg(16, 16, true));
    case Source::ColorJpeg:
        // YCbCr, which the printer does not take.
        return standin::GdiSurface::Jpeg(host::MakeGradientJpeg(16, 16, false));
    case Source::Bitmap24Plain:
        // One colour: its JPEG is far smaller than the bitmap.
        return standin::GdiSurface::Bitmap(64, 64, BMF_24BPP);
    }
    return nullptr;
}

// One row of the table. CopyBits and StretchBlt have no ROP parameter, so their rows leave rop4 at
// 0. withSourcePoint matters only for BitBlt and CopyBits, since the stretch hooks take a source
// rectangle instead.
struct Case {
    const char* what;
    Hook hook;
    Source source;
    ULONG rop4;
    bool ownDrawing;
    bool compression;
    // Handed to SetSnapshot. With it set, even a bitmap that compresses well is expected to go to
    // Unidrv.
    bool foreign;
    bool withDestination;
    bool withSourcePoint;
    Outcome outcome;
};

class BltDispatchTest : public HookTest {
protected:
    // The rectangles, the point and the brush live in this frame, so pointers to them that the
    // recorder keeps are dead once Call returns. The test may compare a recorded source point with
    // nullptr but must not read through it.
    BOOL Call(const Case& c, SURFOBJ* source)
    {
        RECTL destination{10, 20, 110, 220};
        // A single pixel lies inside every source, the 1 by 1 bitmaps included.
        RECTL sourceRect{0, 0, 1, 1};
        POINTL sourcePoint{0, 0};
        RECTL* dest = c.withDestination ? &destination : nullptr;
        POINTL* point = c.withSourcePoint ? &sourcePoint : nullptr;
        standin::GdiBrush brush(0x00336699);
        switch (c.hook) {
        case Hook::BitBlt:
            return DrvBitBlt(surface(), source, nullptr, nullptr, nullptr, dest, point, nullptr, brush.get(), nullptr,
                             c.rop4);
        case Hook::CopyBits:
            return DrvCopyBits(surface(), source, nullptr, nullptr, dest, point);
        case Hook::StretchBlt:
            return DrvStretchBlt(surface(), source, nullptr, nullptr, nullptr, nullptr, nullptr, dest, &sourceRect,
                                 nullptr, COLORONCOLOR_MODE);
        case Hook::StretchBltRop:
            return DrvStretchBltROP(surface(), source, nullptr, nullptr, nullptr, nullptr, nullptr, dest, &sourceRect,
                                    nullptr, COLORONCOLOR_MODE, brush.get(), c.rop4);
        }
        return FALSE;
    }
    // GDI's COLORONCOLOR stretch mode, in which surplus rows and columns are dropped rather than
    // blended.
    static constexpr ULONG COLORONCOLOR_MODE = 3;
};

TEST_F(BltDispatchTest, EachCallGoesWhereThePolicySays)
{
    // The low byte of rop4 is the foreground ROP3. It ignores the source when ((rop >> 2) ^ rop) &
    // 0x33 is 0. For 0xF0 that is 0x3C ^ 0xF0 = 0xCC, and 0xCC & 0x33 = 0, so a pattern copy can
    // be an own fill; for 0x88 it is 0x22 ^ 0x88 = 0xAA, which leaves 0x22, so the source is read.
    const Case cases[] = {
        {"own fill, pattern copy", Hook::BitBlt, Source::None, 0xF0F0, true, false, false, true, true, Outcome::OwnFill},
        {"own fill, whiteness", Hook::BitBlt, Source::None, 0x00FF, true, false, false, true, true, Outcome::OwnFill},
        {"own fill, destination invert", Hook::BitBlt, Source::None, 0x5555, true, false, false, true, true,
         Outcome::OwnFill},
        {"own drawing, ROP that reads the source", Hook::BitBlt, Source::Bitmap8, 0x0088, true, false, false, true,
         true, Outcome::Unidrv},
        {"own drawing, source copy", Hook::BitBlt, Source::Bitmap8, 0xCCCC, true, false, false, true, true,
         Outcome::Unidrv},
        {"own drawing, fill without a rectangle", Hook::BitBlt, Source::None, 0xF0F0, true, false, false, false, true,
         Outcome::Unidrv},
        {"own drawing off, pattern copy", Hook::BitBlt, Source::None, 0xF0F0, false, false, false, true, true,
         Outcome::Unidrv},
        {"ROP 0x88", Hook::BitBlt, Source::Bitmap24Tiny, 0x0088, false, true, false, true, true, Outcome::Unidrv},
        {"bitmap whose JPEG is never smaller", Hook::BitBlt, Source::Bitmap24Tiny, 0xCCCC, false, true, false, true,
         true, Outcome::Unidrv},
        {"32-bit bitmap whose JPEG is never smaller", Hook::CopyBits, Source::Bitmap32Tiny, 0, false, true, false,
         true, true, Outcome::Unidrv},
        {"compression without a source point", Hook::BitBlt, Source::Bitmap24Tiny, 0xCCCC, false, true, false, true,
         false, Outcome::Unidrv},
        {"8-bit bitmap", Hook::CopyBits, Source::Bitmap8, 0, false, true, false, true, true, Outcome::Unidrv},
        {"foreign model", Hook::StretchBlt, Source::Bitmap24Tiny, 0, false, true, true, true, true, Outcome::Unidrv},
        {"compression off", Hook::StretchBlt, Source::Bitmap24Tiny, 0, false, false, false, true, true,
         Outcome::Unidrv},
        {"ROP that reads the destination", Hook::StretchBltRop, Source::Bitmap24Tiny, 0x00EE, false, true, false,
         true, true, Outcome::Unidrv},
        {"no source", Hook::CopyBits, Source::None, 0, false, true, false, true, true, Outcome::Unidrv},
        {"JPEG the printer refuses, BitBlt", Hook::BitBlt, Source::BrokenJpeg, 0xCCCC, false, false, false, true, true,
         Outcome::Unidrv},
        {"JPEG the printer refuses, CopyBits", Hook::CopyBits, Source::BrokenJpeg, 0, false, false, false, true, true,
         Outcome::Unidrv},
        {"JPEG the printer refuses, StretchBlt", Hook::StretchBlt, Source::BrokenJpeg, 0, false, false, false, true,
         true, Outcome::Unidrv},
        {"JPEG the printer refuses, StretchBltROP", Hook::StretchBltRop, Source::BrokenJpeg, 0xCCCC, false, false,
         false, true, true, Outcome::Unidrv},
        {"JPEG without a destination", Hook::CopyBits, Source::BrokenJpeg, 0, false, false, false, false, true,
         Outcome::Unidrv},
        {"colour JPEG the printer refuses", Hook::StretchBlt, Source::ColorJpeg, 0, false, false, false, true, true,
         Outcome::Unidrv},
        {"grayscale JPEG, CopyBits", Hook::CopyBits, Source::GrayJpeg, 0, false, false, false, true, true,
         Outcome::Printer},
        {"grayscale JPEG, StretchBlt", Hook::StretchBlt, Source::GrayJpeg, 0, false, false, false, true, true,
         Outcome::Printer},
        {"grayscale JPEG, BitBlt whatever the ROP", Hook::BitBlt, Source::GrayJpeg, 0x0088, false, false, false,
         true, true, Outcome::Printer},
        {"plain bitmap compressed, CopyBits", Hook::CopyBits, Source::Bitmap24Plain, 0, false, true, false, true,
         true, Outcome::Printer},
        {"plain bitmap compressed, BitBlt source copy", Hook::BitBlt, Source::Bitmap24Plain, 0xCCCC, false, true,
         false, true, true, Outcome::Printer},
        {"plain bitmap, compression off", Hook::CopyBits, Source::Bitmap24Plain, 0, false, false, false, true, true,
         Outcome::Unidrv},
        {"plain bitmap, foreign model", Hook::StretchBltRop, Source::Bitmap24Plain, 0xCCCC, false, true, true, true,
         true, Outcome::Unidrv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The switches are written for each row, off as well as on, so that no row inherits the
        // settings of the one before it.
        pdev().ownDrawing = c.ownDrawing ? 1 : 0;
        pdm().JobImageCompression = c.compression ? 1 : 0;
        pdm().JobImageCompressionQualityValue = 80;
        SetSnapshot(c.foreign);
        // Lives to the end of the iteration, which keeps so valid for the pointer comparison after
        // the call.
        std::unique_ptr<standin::GdiSurface> source = MakeSource(c.source);
        SURFOBJ* so = source ? source->get() : nullptr;
        Unidrv().calls.clear();
        // The helper's writes pile up over the rows, so their count before the call marks where
        // this row's output begins.
        const std::size_t written = helper_.writes.size();

        // TRUE is expected for all three outcomes, so the return value does not tell who answered;
        // the records checked below do.
        EXPECT_TRUE(Call(c, so));
        if (c.outcome == Outcome::Unidrv) {
            // An assertion rather than an expectation, because front() on an empty list is
            // undefined. A failure here ends the whole test, not just this row.
            ASSERT_EQ(Unidrv().Functions(), std::vector<std::string>{HookName(c.hook)});
            EXPECT_EQ(Unidrv().calls.front().source, so);
            // A point is expected only from the two hooks that take one: a BitBlt row with
            // withSourcePoint set gives true, a StretchBlt row gives false although its flag is
            // set.
            EXPECT_EQ(Unidrv().calls.front().sourcePoint != nullptr, c.withSourcePoint && c.hook != Hook::StretchBlt &&
                                                                         c.hook != Hook::StretchBltRop);
            // Nothing of the image reached the printer by the plug-in's own road.
            EXPECT_EQ(helper_.writes.size(), written);
        } else if (c.outcome == Outcome::Printer) {
            EXPECT_TRUE(Unidrv().calls.empty());
            std::vector<BYTE> bytes;
            // The new writes are joined before the search, since a marker could be split between
            // two of them.
            for (std::size_t i = written; i < helper_.writes.size(); ++i) {
                bytes.insert(bytes.end(), helper_.writes[i].begin(), helper_.writes[i].end());
            }
            // An image whose data is JPEG (CompressMode 2) went to the spool stream.
            const std::string text(bytes.begin(), bytes.end());
            // In PCL XL a value comes before its attribute, so the 2 stands ahead of the
            // CompressMode id.
            EXPECT_NE(text.find("\xC0\x02\xF8\x65"), std::string::npos);
            // The start-of-image marker and the first byte of the marker after it show that the
            // picture data itself was written, not just the operator announcing it.
            EXPECT_NE(text.find("\xFF\xD8\xFF"), std::string::npos);
            EXPECT_EQ(text.back(), '\x60');  // PopGS closes it
        } else {
            // The call as the caller made it (with its source point) never reaches Unidrv.
            for (const hookstest::UnidrvCall& call : Unidrv().calls) {
                // The own-fill rows all pass a source point, so a recorded call that has one would
                // be the caller's call handed on. Calls without a point are allowed.
                EXPECT_EQ(call.sourcePoint, nullptr);
            }
        }
    }
}

TEST_F(BltDispatchTest, WithoutThePrivateDevmodeBitmapsGoToUnidrv)
{
    pdm().JobImageCompression = 1;
    // Only the pointer goes; the devmode it led to still has compression switched on, and the hook
    // must manage without reading it.
    device_.device.pOEMDM = nullptr;
    auto source = standin::GdiSurface::Bitmap(1, 1, BMF_24BPP);
    RECTL destination{0, 0, 1, 1};
    POINTL point{0, 0};
    EXPECT_TRUE(DrvCopyBits(surface(), source->get(), nullptr, nullptr, &destination, &point));
    EXPECT_EQ(Unidrv().Functions(), std::vector<std::string>{"DrvCopyBits"});
    // Gives the fixture its devmode back before TearDown runs.
    device_.device.pOEMDM = &device_.privateDm;
}

}  // namespace
