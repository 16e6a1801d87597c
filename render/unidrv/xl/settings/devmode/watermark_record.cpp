/*
 * Fills a caller's watermark record with defaults, or repairs one in place. The check does not
 * reject a record: a field out of range gets a fixed fallback or the nearest limit, and the result
 * is still TRUE.
 */
#include "settings/devmode/watermark_record.h"

#include <iterator>

#include "win/strsafe.h"

namespace {

constexpr WORD kDefaultAngle = 45;
constexpr DWORD kMaxColor = 0xFFFFFF;
constexpr DWORD kDefaultSize = 72;
constexpr DWORD kMaxSize = 999;
constexpr BYTE kDefaultShade = 70;

}  // namespace

void SetDefaultWatermark(WatermarkRecord* record)
{
    if (record == nullptr) {
        return;
    }
    record->name[0] = 0;
    record->text[0] = 0;
    record->angle = kDefaultAngle;
    record->color = 0;
    StringCchCopyW(record->faceName, std::size(record->faceName), u"Arial");
    record->size = kDefaultSize;
    record->value784 = 0;
    record->flags785 = 0;
    record->shade = kDefaultShade;
    // Bytes 787 and 788 keep what the caller's buffer held; the check accepts a zeroed buffer.
    record->flag789 = 1;
    record->value792 = 0;
    record->value796 = 0;
    record->value800 = 0;
    record->value801 = 1;
}

BOOL ValidateWatermark(WatermarkRecord* record)
{
    if (record == nullptr) {
        return FALSE;
    }
    // Written whether or not the text was terminated, so a name keeps at most 64 characters.
    record->name[std::size(record->name) - 1] = 0;
    record->text[std::size(record->text) - 1] = 0;
    // Falls back instead of wrapping: 360 becomes 45, not 0.
    if (record->angle > 359) {
        record->angle = kDefaultAngle;
    }
    if (record->color > kMaxColor) {
        record->color = kMaxColor;
    }
    record->faceName[std::size(record->faceName) - 1] = 0;
    // Size is clamped to the nearer limit, not reset to 72: 0 becomes 1 and 1200 becomes 999.
    if (record->size == 0) {
        record->size = 1;
    } else if (record->size > kMaxSize) {
        record->size = kMaxSize;
    }
    if (record->value784 > 3) {
        record->value784 = 0;
    }
    // One bit outside the mask drops the whole byte: 0x09 becomes 0, not 0x01.
    if ((record->flags785 & ~0x07u) != 0) {
        record->flags785 = 0;
    }
    if (record->shade > 100) {
        record->shade = kDefaultShade;
    }
    if (record->value787 > 4) {
        record->value787 = 1;
    }
    if (record->value788 > 2) {
        record->value788 = 1;
    }
    if (record->flag789 > 1) {
        record->flag789 = 1;
    }
    if (record->value801 > 2) {
        record->value801 = 1;
    }
    return TRUE;
}
