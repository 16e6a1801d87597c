/*
 * Writes the header of a TrueType font to the PCL XL stream: the fixed header, a GT segment
 * holding tables from the slot's data copy, and a closing null segment. XlEnsureTrueTypeFontHeader
 * controls this: it obtains the copy, builds the fixed header, picks the plain or DBCS writer, and
 * marks the slot so that the header is not sent again while the mark stands. The writers differ in
 * how they cut the same sequence into blocks. Both rely on the copy staying in place while they
 * run, as the parts point into it.
 */
#include "plugin/fonts/truetype_font_header_writer.h"

#include <algorithm>
#include <vector>

#include "plugin/fonts/font_slots.h"
#include "plugin/fonts/font_stream_writers.h"
#include "plugin/stream/pclxl_buffer_writers.h"
#include "plugin/stream/pclxl_codes.h"
#include "plugin/fonts/truetype_bytes.h"
#include "plugin/device/xl_pdev.h"

namespace {

constexpr std::size_t kPartPiece = 0x7FFF;
constexpr std::size_t kDbcsPartPiece = 0x8000;
// FontHeaderLength is a 16-bit attribute, so no block may be longer than 65535 bytes.
constexpr std::size_t kBlockLimit = 0xFFFF;
constexpr BYTE kNullSegment[kXlNullSegmentSize] = {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00};

void WriteSegmentHeader(BYTE (&segment)[kXlSegmentHeaderSize], DWORD size)
{
    segment[0] = 'G';
    segment[1] = 'T';
    WriteBe32(segment + 2, size);
}

void BeginHeader(PDEVOBJ pdevobj, WORD fontId)
{
    XlWriteAttrUByte(pdevobj, xlattr::FontFormat, 0);
    XlWriteFontName(pdevobj, fontId);
    XlWriteOperator(pdevobj, xlop::BeginFontHeader);
}

// FontHeaderLength, ReadFontHeader and the data length of one block of `length` bytes.
void BeginBlock(PDEVOBJ pdevobj, std::size_t length)
{
    // Callers keep length within 65535; above that the cast would drop high bits and disagree with
    // the data length written below.
    XlWriteAttrUInt16(pdevobj, xlattr::FontHeaderLength, static_cast<WORD>(length));
    XlWriteOperator(pdevobj, xlop::ReadFontHeader);
    XlWriteDataLength(pdevobj, static_cast<DWORD>(length));
}

void WriteBlock(PDEVOBJ pdevobj, const BYTE* bytes, std::size_t length, std::size_t pieceLimit)
{
    BeginBlock(pdevobj, length);
    XlWriteFontBytes(pdevobj, bytes, length, pieceLimit);
}

}  // namespace

void XlWriteTrueTypeFontHeader(PDEVOBJ pdevobj, WORD fontId, const BYTE (&header)[kXlFontHeaderSize],
                               const void* copy, DWORD headerLength)
{
    std::array<TrueTypeTableSpan, 8> parts;
    const std::size_t count = TrueTypeHeaderParts(copy, false, parts);
    BYTE segment[kXlSegmentHeaderSize];
    WriteSegmentHeader(segment, TrueTypeHeaderSegmentSize(parts, count));

    if (headerLength <= kBlockLimit) {
        BeginHeader(pdevobj, fontId);
        // The length is announced before the bytes, so headerLength must equal the sum of fixed
        // header, segment header, padded parts and null segment.
        BeginBlock(pdevobj, headerLength);
        XlWriteFontBytes(pdevobj, header, sizeof header, kPartPiece);
        XlWriteFontBytes(pdevobj, segment, sizeof segment, kPartPiece);
        for (std::size_t i = 0; i < count; ++i) {
            XlWriteFontBytes(pdevobj, parts[i].bytes, parts[i].length, kPartPiece);
            // Each part is filled up to a multiple of 4: one of 54 bytes is followed by 2 zeros.
            XlWriteZeroPadding(pdevobj, PaddedTableLength(parts[i].length) - parts[i].length);
        }
        XlWriteFontBytes(pdevobj, kNullSegment, sizeof kNullSegment, kPartPiece);
    } else {
        // The same bytes, cut into blocks whose length FontHeaderLength can carry. They are gathered
        // before anything is written, so that running out of memory leaves no half header behind.
        std::vector<BYTE> bytes;
        bytes.reserve(headerLength);
        bytes.insert(bytes.end(), header, header + sizeof header);
        bytes.insert(bytes.end(), segment, segment + sizeof segment);
        for (std::size_t i = 0; i < count; ++i) {
            bytes.insert(bytes.end(), parts[i].bytes, parts[i].bytes + parts[i].length);
            bytes.insert(bytes.end(), PaddedTableLength(parts[i].length) - parts[i].length, BYTE{0});
        }
        bytes.insert(bytes.end(), kNullSegment, kNullSegment + sizeof kNullSegment);
        BeginHeader(pdevobj, fontId);
        // Blocks are cut without regard to part boundaries: 150000 bytes go out as 65535, 65535
        // and 18930.
        for (std::size_t at = 0; at < bytes.size(); at += kBlockLimit) {
            WriteBlock(pdevobj, bytes.data() + at, std::min(kBlockLimit, bytes.size() - at), kPartPiece);
        }
    }
    XlWriteOperator(pdevobj, xlop::EndFontHeader);
}

// Gives the fixed header, the segment header, each part and its padding blocks of their own. No
// total length is therefore needed, and nothing has to be gathered in memory first.
void XlWriteTrueTypeFontHeaderDbcs(PDEVOBJ pdevobj, WORD fontId, const BYTE (&header)[kXlFontHeaderSize],
                                   const void* copy)
{
    // Padding to a multiple of 4 never takes more than 3 bytes.
    static constexpr BYTE kZeros[3] = {};
    std::array<TrueTypeTableSpan, 8> parts;
    const std::size_t count = TrueTypeHeaderParts(copy, true, parts);
    BYTE segment[kXlSegmentHeaderSize];
    WriteSegmentHeader(segment, TrueTypeHeaderSegmentSize(parts, count));

    BeginHeader(pdevobj, fontId);
    WriteBlock(pdevobj, header, sizeof header, kDbcsPartPiece);
    WriteBlock(pdevobj, segment, sizeof segment, kDbcsPartPiece);
    for (std::size_t i = 0; i < count; ++i) {
        // A part of 70000 bytes becomes blocks of 32768, 32768 and 4464; an empty part writes
        // none.
        for (std::size_t at = 0; at < parts[i].length; at += kDbcsPartPiece) {
            WriteBlock(pdevobj, parts[i].bytes + at, std::min<std::size_t>(kDbcsPartPiece, parts[i].length - at),
                       kDbcsPartPiece);
        }
        const std::size_t padding = PaddedTableLength(parts[i].length) - parts[i].length;
        // Without this test an already aligned part would be followed by a block of length 0.
        if (padding != 0) {
            WriteBlock(pdevobj, kZeros, padding, kDbcsPartPiece);
        }
    }
    WriteBlock(pdevobj, kNullSegment, sizeof kNullSegment, kDbcsPartPiece);
    XlWriteOperator(pdevobj, xlop::EndFontHeader);
}

bool XlEnsureTrueTypeFontHeader(PDEVOBJ pdevobj, XlPdev& pdev, WORD slotIndex, FONTOBJ* pfo)
{
    FontSlot* slot = FontSlotAt(pdev, slotIndex);
    if (slot == nullptr) {
        return false;
    }
    if (FontHeaderIsCurrent(pdev, *slot)) {
        return true;
    }
    // A null copy only prevents sending a new header; a font whose header was sent before is still
    // selected below.
    void* copy = EnsureChainFontData(pdev, slotIndex, pfo);
    if (copy != nullptr && (slot->flags & kFontHeaderSent) == 0) {
        BYTE header[kXlFontHeaderSize];
        const DWORD length = BuildTrueTypeHeaderDirectory(header, copy, slot->isDbcs != 0);
        // Length 0 means that no header could be built, so nothing is written and the mark stays
        // clear.
        if (length != 0) {
            try {
                if (slot->isDbcs != 0) {
                    XlWriteTrueTypeFontHeaderDbcs(pdevobj, slot->fontId, header, copy);
                } else {
                    XlWriteTrueTypeFontHeader(pdevobj, slot->fontId, header, copy, length);
                }
                // Set only after the writer has returned. An exception skips it, so a later call
                // tries to send the header again.
                slot->flags = static_cast<BYTE>(slot->flags | kFontHeaderSent);
                slot->bytesSent = length;
            } catch (...) {
                // Only the cut-up form of a long header allocates; without memory it is not sent.
            }
        }
    }
    // Reached both by a header sent just now and by one sent earlier, so either way the slot's
    // page of last use and the current font are brought up to date.
    if ((slot->flags & kFontHeaderSent) != 0) {
        slot->lastUsedPage = FontUsePage(pdev);
        pdev.currentFontId = slot->fontId;
        return true;
    }
    // Forgets the previous font as well, so that it is not taken for the one that was asked for.
    pdev.currentFontId = kNoCurrentFont;
    return false;
}
