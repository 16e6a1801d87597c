// The private escape codes that callers outside the plug-in send with ExtEscape, and the retired
// codes of the private range, which answer 0 and never reach Unidrv. Codes of the range that are
// neither listed nor retired (0x1001D, 0x10038, 0x10066) go to Unidrv.
#pragma once

#include "win/types.h"

// Both bounds belong to the range: 0x10001 is itself retired and 0x1006F is PRIVESC_GET_PUNCHING.
inline constexpr ULONG PRIVESC_FIRST = 0x10001;
inline constexpr ULONG PRIVESC_LAST = 0x1006F;

inline constexpr ULONG PRIVESC_GET_PAGE_NUMBER = 0x10004;
inline constexpr ULONG PRIVESC_GET_JOB_ID = 0x10005;
inline constexpr ULONG PRIVESC_GET_JOB_TIME = 0x10006;
inline constexpr ULONG PRIVESC_GET_PUBLIC_DEVMODE = 0x10007;
inline constexpr ULONG PRIVESC_GET_PRIVATE_DEVMODE = 0x10008;
inline constexpr ULONG PRIVESC_GET_WATERMARK1 = 0x10009;
inline constexpr ULONG PRIVESC_GET_WATERMARK2 = 0x1000A;
// Assigns the pending duplex flags, while PRIVESC_SET_DUPLEX_FLAG2 adds its bit to them. Sent
// after FLAG2, this code therefore drops the bit that FLAG2 set.
inline constexpr ULONG PRIVESC_SET_DUPLEX_FLAG1 = 0x1000B;
inline constexpr ULONG PRIVESC_SET_DUPLEX_FLAG2 = 0x1000C;
inline constexpr ULONG PRIVESC_GET_MANUAL_DUPLEX = 0x1000D;
inline constexpr ULONG PRIVESC_GET_FEATURE_OPTION = 0x1000E;
inline constexpr ULONG PRIVESC_GET_FIT_TO_PAGE_CODE = 0x1000F;
inline constexpr ULONG PRIVESC_GET_USE_PRINTER_MARGINS = 0x10011;
// Answers 0 instead of a size when the watermark is off or the buffer holds fewer than four bytes,
// so a call without a buffer does not reveal the size. PRIVESC_GET_OVERLAY_PAGES follows the same
// rule.
inline constexpr ULONG PRIVESC_GET_WATERMARK_PAGES = 0x10012;
inline constexpr ULONG PRIVESC_GET_POSTER_ENABLED = 0x10014;
inline constexpr ULONG PRIVESC_GET_POSTER_SIZE = 0x10015;
inline constexpr ULONG PRIVESC_GET_POSTER_CROP_MARKS = 0x10016;
inline constexpr ULONG PRIVESC_GET_POSTER_OVERLAP = 0x10017;
// No handler of its own: the call reaches Unidrv, but QUERYESCSUPPORT claims it.
inline constexpr ULONG PRIVESC_UNIDRV_CLAIMED = 0x1001D;
inline constexpr ULONG PRIVESC_GET_OVERLAY_PAGES = 0x1001E;
inline constexpr ULONG PRIVESC_SET_OVERLAY_PAGE_NUMBER = 0x1001F;
inline constexpr ULONG PRIVESC_GET_ZERO = 0x10020;
inline constexpr ULONG PRIVESC_GET_FOLD_INSTALLED = 0x10021;
inline constexpr ULONG PRIVESC_GET_BOOKLET_COVER = 0x10022;
// Two bits trade places on the way out: flags holding only kBookletFrontCoverBack are answered as
// kBookletBackCoverFront.
inline constexpr ULONG PRIVESC_GET_BOOKLET_COVER_PAGES = 0x10023;
inline constexpr ULONG PRIVESC_SET_VALUE0 = 0x10024;
inline constexpr ULONG PRIVESC_GET_ONE = 0x10025;
// Reads 0 once PRIVESC_SET_KEEP_SIZE_OFF has set keepSizeOff, even if the DEVMODE asks to keep the
// size.
inline constexpr ULONG PRIVESC_GET_KEEP_BOOKLET_SIZE = 0x10027;
inline constexpr ULONG PRIVESC_GET_FORM_SUPPORTED = 0x1002D;
// A buffer smaller than PaperSizeInfo gets 0, not the size needed.
inline constexpr ULONG PRIVESC_GET_PAPER_INFO = 0x1002E;
inline constexpr ULONG PRIVESC_OWN_DRAWING_ON = 0x10030;
inline constexpr ULONG PRIVESC_OWN_DRAWING_OFF = 0x10031;
inline constexpr ULONG PRIVESC_SET_SHADING = 0x10032;
inline constexpr ULONG PRIVESC_SET_VALUE1 = 0x10037;
inline constexpr ULONG PRIVESC_SET_VALUE2 = 0x1003B;
inline constexpr ULONG PRIVESC_SET_VALUE3 = 0x1003C;
// Appends a copy of the caller's 96 bytes to the end of the list. Shorter input adds nothing yet
// still answers 96; 0 means that the allocation failed.
inline constexpr ULONG PRIVESC_ADD_PAGE_RECORD = 0x1003F;
// Gives the address of the list's head, not a copy, so it dangles once FreePageRecordList has run;
// an empty list gives address 0.
inline constexpr ULONG PRIVESC_GET_PAGE_RECORDS = 0x10040;
// For this code and the next two, 1 means face down or not reversed, and is also the value when
// there is no snapshot.
inline constexpr ULONG PRIVESC_GET_SOURCE_TRAY_FACING = 0x10042;
inline constexpr ULONG PRIVESC_GET_OUTPUT_BIN_FACING = 0x10043;
inline constexpr ULONG PRIVESC_GET_FEED_DIRECTION = 0x10044;
inline constexpr ULONG PRIVESC_SET_STRING = 0x10045;
// The answer counts the terminator: stored bytes "abc" answer 4, and 0 means that no string is
// stored.
inline constexpr ULONG PRIVESC_GET_STRING = 0x10046;
inline constexpr ULONG PRIVESC_GET_BOOKLET_COVER_BIN = 0x10047;
inline constexpr ULONG PRIVESC_GET_BOOKLET_COVER_MEDIA = 0x10048;
// The value is 0 while UseMultipleInputSources is 0, whatever ExtraPaperFlags holds.
inline constexpr ULONG PRIVESC_GET_SPECIAL_PAGES = 0x10049;
inline constexpr ULONG PRIVESC_GET_FRONT_COVER_BIN = 0x1004A;
inline constexpr ULONG PRIVESC_GET_FRONT_COVER_MEDIA = 0x1004B;
inline constexpr ULONG PRIVESC_GET_FIRST_PAGE_BIN = 0x1004C;
inline constexpr ULONG PRIVESC_GET_FIRST_PAGE_MEDIA = 0x1004D;
inline constexpr ULONG PRIVESC_GET_LAST_PAGE_BIN = 0x1004E;
inline constexpr ULONG PRIVESC_GET_LAST_PAGE_MEDIA = 0x1004F;
inline constexpr ULONG PRIVESC_GET_BACK_COVER_BIN = 0x10050;
inline constexpr ULONG PRIVESC_GET_BACK_COVER_MEDIA = 0x10051;
inline constexpr ULONG PRIVESC_GET_SHEETS_PER_BUNDLE = 0x10052;
inline constexpr ULONG PRIVESC_GET_FOLD_MARK = 0x10053;
inline constexpr ULONG PRIVESC_SET_DISCARD_OUTPUT = 0x10054;
inline constexpr ULONG PRIVESC_GET_DUPLEX_INSTRUCTIONS = 0x10055;
// Input for this code, the next three and PRIVESC_SET_COLOR_PROFILE must match the field's size
// exactly. The size is answered even when nothing is stored, so a call without input reveals it.
inline constexpr ULONG PRIVESC_SET_ACCOUNT_NUMBER = 0x10058;
inline constexpr ULONG PRIVESC_SET_USER_NAME = 0x10059;
inline constexpr ULONG PRIVESC_SET_ACCOUNT_ID = 0x1005A;
inline constexpr ULONG PRIVESC_SET_DEPARTMENT = 0x1005B;
inline constexpr ULONG PRIVESC_GET_NUP_BORDERS = 0x1005C;
inline constexpr ULONG PRIVESC_GET_MIRROR = 0x1005D;
inline constexpr ULONG PRIVESC_GET_PAGE_SCALING = 0x1005E;
inline constexpr ULONG PRIVESC_SET_COLOR_PROFILE = 0x1005F;
// Takes a 16-bit paper code as input but answers with a 32-bit value.
inline constexpr ULONG PRIVESC_GET_PAPER_CODE_SUPPORTED = 0x10060;
inline constexpr ULONG PRIVESC_SET_KEEP_SIZE_OFF = 0x10061;
inline constexpr ULONG PRIVESC_SET_USE_LOGGED_USER = 0x10062;
inline constexpr ULONG PRIVESC_GET_NUP_DIRECTION = 0x10063;
inline constexpr ULONG PRIVESC_GET_BINDING_EDGE = 0x10064;
inline constexpr ULONG PRIVESC_GET_PAGES_PER_SHEET = 0x10065;
inline constexpr ULONG PRIVESC_GET_HOST_COLLATION = 0x10067;
inline constexpr ULONG PRIVESC_SET_PAGE_NUMBER = 0x10068;
inline constexpr ULONG PRIVESC_SET_VALUE4 = 0x10069;
inline constexpr ULONG PRIVESC_SET_VALUE5 = 0x1006A;
// Only values 4 and 5 have codes to read them back; values 0 to 3 can only be set.
inline constexpr ULONG PRIVESC_GET_VALUE4 = 0x1006B;
inline constexpr ULONG PRIVESC_GET_VALUE5 = 0x1006C;
// This code, PRIVESC_GET_STAPLING and PRIVESC_GET_PUNCHING write a single byte, so a caller's
// wider variable keeps its upper bytes.
inline constexpr ULONG PRIVESC_GET_NUP_LAYOUT = 0x1006D;
inline constexpr ULONG PRIVESC_GET_STAPLING = 0x1006E;
inline constexpr ULONG PRIVESC_GET_PUNCHING = 0x1006F;

// Both ends are inclusive, so a single code is written with first equal to last.
struct PrivateEscapeRange {
    ULONG first;
    ULONG last;
};

// PRIVESC_RETIRED: codes of the private range that no longer do anything.
inline constexpr PrivateEscapeRange kRetiredPrivateEscapes[] = {
    {0x10001, 0x10003}, {0x10010, 0x10010}, {0x10013, 0x10013}, {0x10018, 0x1001C}, {0x10026, 0x10026},
    {0x10028, 0x1002C}, {0x1002F, 0x1002F}, {0x10033, 0x10036}, {0x10039, 0x1003A}, {0x1003D, 0x1003E},
    {0x10041, 0x10041}, {0x10056, 0x10057},
};

// 0x1001A lies within 0x10018 to 0x1001C and gives true; 0x1001D falls just past that pair and
// gives false.
constexpr bool IsRetiredPrivateEscape(ULONG code)
{
    for (const PrivateEscapeRange& range : kRetiredPrivateEscapes) {
        if (code >= range.first && code <= range.last) {
            return true;
        }
    }
    // False does not mean that a handler exists: 0x10038 and codes outside the private range end
    // here too.
    return false;
}
