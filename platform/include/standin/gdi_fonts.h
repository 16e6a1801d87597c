// The stand-in engine's fonts and strings, for the host and the tests. A font is a real font file
// read through FreeType: its FONTOBJ answers FONTOBJ_pifi (metrics from the file), FONTOBJ_pxoGetXform,
// FONTOBJ_cGetGlyphs (outlines as cubic 28.4 paths, one-bit glyph pictures) and
// FONTOBJ_pvTrueTypeFontFile (the file's bytes). A string lays out text in such a font.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "standin/gdi_objects.h"
#include "win/gdi_engine.h"

namespace standin {

// The largest font file the engine reads (a pipe or a device is read up to it).
inline constexpr std::uint64_t kMaxFontFileBytes = 256u << 20;

struct GdiFontRequest {
    std::filesystem::path file;
    LONG emHeight = 0;      // device units per em, above 0
    double angle = 0;       // degrees, counter-clockwise as seen on the page
    FLONG simulations = 0;  // FO_SIM_BOLD, FO_SIM_ITALIC
    LONG resolution = 600;  // dots per inch of the device (sizLogResPpi)
};

class PLATFORM_API GdiFont {
public:
    // Null, with `error` saying why, when the file cannot be read (a folder, larger than
    // kMaxFontFileBytes) or is not a font.
    static std::unique_ptr<GdiFont> Open(const GdiFontRequest& request, std::string& error);

    GdiFont(const GdiFont&) = delete;
    GdiFont& operator=(const GdiFont&) = delete;
    ~GdiFont();

    FONTOBJ* get() { return &object_; }
    IFIMETRICS* Metrics();
    std::u16string FamilyName() const;
    // The glyph of a character (0: the font has none).
    HGLYPH GlyphFor(char32_t character) const;
    // How far the glyph moves the pen, device units (26.6 fixed point), after the font's turn.
    bool Advance(HGLYPH glyph, LONG& dx26, LONG& dy26);
    // GlyphFor and Advance of a UTF-16 unit at once, as a string lays it out: asked of the font
    // file once per unit and kept with the realisation. False when the glyph has no advance.
    bool UnitMetrics(char16_t unit, HGLYPH& glyph, LONG& dx26, LONG& dy26);

    // The engine's side of FONTOBJ_pxoGetXform, FONTOBJ_cGetGlyphs and FONTOBJ_pvTrueTypeFontFile.
    XFORMOBJ* Xform();
    ULONG GetGlyph(ULONG mode, HGLYPH glyph, GLYPHDATA** data);
    const std::vector<BYTE>& FileBytes() const;

    struct Face;

private:
    explicit GdiFont(std::unique_ptr<Face> face);
    FONTOBJ object_{};
    std::unique_ptr<Face> face_;
};

// The fonts realised for a job, as the engine keeps them: one realisation per font file, size,
// angle, simulations and device resolution for the job's whole life, so that every text call in
// the same font hands the driver the same FONTOBJ, with the same iUniq and iTTUniq. (Fonts opened
// with GdiFont::Open directly are realisations of their own.)
class PLATFORM_API GdiFontCache {
public:
    GdiFontCache();
    GdiFontCache(const GdiFontCache&) = delete;
    GdiFontCache& operator=(const GdiFontCache&) = delete;
    ~GdiFontCache();

    // The realisation of `request`, made on its first use and owned by the cache; null, with
    // `error` saying why, as GdiFont::Open. A failed request is tried again on its next use.
    GdiFont* Realize(const GdiFontRequest& request, std::string& error);
    std::size_t size() const;

private:
    struct Entries;
    std::unique_ptr<Entries> entries_;
};

struct GdiStringOptions {
    bool carryPositions = true;  // pgp holds every position; otherwise only the enumeration gives them
    ULONG batchLimit = 0;        // positions per enumerated batch (0: all)
    LONG charExtra = 0;          // device units added to every advance (clears SO_FLAG_DEFAULT_PLACEMENT)
};

class PLATFORM_API GdiString {
public:
    // Lays out `text` from the baseline point `origin` (device units), one glyph per UTF-16 unit,
    // each moved on by the one before it.
    GdiString(GdiFont& font, std::u16string text, POINTL origin, GdiStringOptions options = {});
    GdiString(const GdiString&) = delete;
    GdiString& operator=(const GdiString&) = delete;
    ~GdiString();

    STROBJ* get() { return &object_; }
    const std::vector<GLYPHPOS>& positions() const { return positions_; }

    // The engine's side of STROBJ_vEnumStart and STROBJ_bEnumPositionsOnly.
    void EnumStart() { next_ = 0; }
    BOOL EnumPositions(ULONG* count, GLYPHPOS** positions);

private:
    STROBJ object_{};
    std::u16string text_;
    std::vector<GLYPHPOS> positions_;
    ULONG batchLimit_ = 0;
    std::size_t next_ = 0;
};

}  // namespace standin
