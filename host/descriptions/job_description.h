// A job description file: the DEVMODE settings by field name, GPD option selections that the job
// changes, and its documents, each a list of pages of drawing calls.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "descriptions/description_stream.h"
#include "win/types.h"

namespace host {

// DEVMODE fields by name (public DEVMODEW fields, private part fields) with their JSON values.
struct DevmodeSettings {
    std::vector<std::pair<std::string, nlohmann::json>> publicFields;
    std::vector<std::pair<std::string, nlohmann::json>> privateFields;
};

enum class CallKind { Escape, FillPath, StrokePath, Rectangle, Text, Jpeg, Bitmap };

// How an image reaches the device.
enum class BlitVia { CopyBits, StretchBlt, StretchBltROP, BitBlt };

struct DrawCall {
    CallKind kind = CallKind::Escape;
    std::string where;  // its place in the file, for messages
    // Escape.
    std::string escapeName;
    ULONG escapeCode = 0;
    std::vector<BYTE> escapeInput;
    ULONG escapeOutputSize = 0;
    // Paths: device units.
    std::vector<POINT> points;
    bool closed = true;
    bool winding = false;
    double lineWidth = 1;
    bool geometric = false;
    // Rectangles and images: device units.
    RECTL rect{};
    ULONG rop4 = 0xF0F0;
    ULONG color = 0;  // red in the low byte
    // Text.
    std::filesystem::path fontFile;
    LONG fontSize = 0;  // device units per em
    double angle = 0;
    POINT origin{};
    std::u16string text;
    bool bold = false;
    bool italic = false;
    // Images.
    std::filesystem::path imageFile;  // a JPEG file; empty: generated
    LONG imageWidth = 0;
    LONG imageHeight = 0;
    bool gray = false;
    int bitsPerPixel = 24;
    BlitVia via = BlitVia::CopyBits;
};

struct PageDescription {
    std::optional<DevmodeSettings> resetDc;  // ResetDC before the page, with these changes
    std::vector<DrawCall> calls;
};

struct DocumentDescription {
    std::optional<std::u16string> name;  // none: DrvStartDoc without a document name
    std::vector<PageDescription> pages;  // empty in a JobDescriptionReader's head
};

struct JobDescription {
    std::filesystem::path file;
    DevmodeSettings devmode;
    std::map<std::string, std::string> settings;
    std::vector<DocumentDescription> documents;
};

// Raises DescriptionError naming the file and the place of the fault.
JobDescription ReadJobDescription(const std::filesystem::path& file);
JobDescription ReadJobDescription(DescriptionText text);

// A job description read page by page, so that a long job is never held whole: the head (all but
// the pages) is read and checked when the reader is made, each page when its turn comes, and a
// page is gone once it has been used.
class JobDescriptionReader {
public:
    // Reads the whole text once for its JSON and the head; raises DescriptionError naming the file
    // and the place of the fault.
    explicit JobDescriptionReader(const std::filesystem::path& file);
    // The same for a text already read.
    explicit JobDescriptionReader(DescriptionText text);

    // The DEVMODE, the selections and the documents' names; no document holds pages here.
    const JobDescription& head() const { return head_; }
    // The number of pages of each document.
    const std::vector<std::size_t>& pageCounts() const { return pageCounts_; }

    // Reads the pages in order, each checked against the page schema, and hands each to `use`
    // with its document's index; `use` answers false to stop (ForEachPage then answers false).
    // A page's fault raises DescriptionError naming its place (not the file).
    using PageUse = std::function<bool(std::size_t document, PageDescription& page)>;
    bool ForEachPage(const PageUse& use) const;
    // The same for the pages of one document only (those of the documents before it are passed
    // over without being checked); the text is read afresh, so a document's pages can be read again.
    bool ForEachPageOf(std::size_t document, const PageUse& use) const;

private:
    PageDescription ReadPageValue(std::size_t document, std::size_t index, const PageText& text) const;

    DescriptionText text_;
    JobDescription head_;
    std::vector<std::size_t> pageCounts_;
    bool documentsForm_ = false;  // the pages are in "documents", not at the top level
};

}  // namespace host
