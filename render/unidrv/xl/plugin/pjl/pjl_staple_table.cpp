/*
 * Maps a staple selection to the option the model must offer and the LSTAPLE lines to write.
 * FindStapleRow searches the table from the top, and StapleTable hands out all of its rows. Both
 * refer to constant static data, so callers may keep the pointers and have nothing to free.
 */
#include "plugin/pjl/pjl_staple_table.h"

#include <cstring>

namespace {

// Apart from the four STAPLEDOUBLEDUAL rows, the rows come in pairs: two spellings of one
// selection with the same outcome, both needed because the comparison is exact. Change the two
// together. The value cannot be derived from the option: TopLeftStaple needs STAPLETOPLEFT but
// writes LEFT, and TopRightStaple needs STAPLETOPRIGHT but writes TOP. Only the front and back
// rows have a swapped value, each naming the other. Off and On rows have a null value, so test
// `lines` before using it.
constexpr StapleRow kStapleTable[] = {
    {"False", nullptr, StapleLines::Off, nullptr, nullptr},
    {"NONE", nullptr, StapleLines::Off, nullptr, nullptr},
    {"True", "ON", StapleLines::On, nullptr, nullptr},
    {"ON", "ON", StapleLines::On, nullptr, nullptr},
    {"FrontStaple", "FRONT", StapleLines::OnWith, "FRONT", "BACK"},
    {"FRONT", "FRONT", StapleLines::OnWith, "FRONT", "BACK"},
    {"BackStaple", "BACK", StapleLines::OnWith, "BACK", "FRONT"},
    {"BACK", "BACK", StapleLines::OnWith, "BACK", "FRONT"},
    {"DualStaple", "DUAL", StapleLines::OnWith, "DUAL", nullptr},
    {"DUAL", "DUAL", StapleLines::OnWith, "DUAL", nullptr},
    {"DualDoubleStaple", "DOUBLEDUAL", StapleLines::OnWith, "DOUBLEDUAL", nullptr},
    {"DOUBLEDUAL", "DOUBLEDUAL", StapleLines::OnWith, "DOUBLEDUAL", nullptr},
    {"LeftStaple", "LEFT", StapleLines::OnWith, "LEFT", nullptr},
    {"LEFT", "LEFT", StapleLines::OnWith, "LEFT", nullptr},
    {"RightStaple", "RIGHT", StapleLines::OnWith, "RIGHT", nullptr},
    {"RIGHT", "RIGHT", StapleLines::OnWith, "RIGHT", nullptr},
    {"TopStaple", "TOP", StapleLines::OnWith, "TOP", nullptr},
    {"TOP", "TOP", StapleLines::OnWith, "TOP", nullptr},
    {"BottomStaple", "BOTTOM", StapleLines::OnWith, "BOTTOM", nullptr},
    {"BOTTOM", "BOTTOM", StapleLines::OnWith, "BOTTOM", nullptr},
    {"TopLeftStaple", "STAPLETOPLEFT", StapleLines::OnWith, "LEFT", nullptr},
    {"STAPLETOPLEFT", "STAPLETOPLEFT", StapleLines::OnWith, "LEFT", nullptr},
    {"TopRightStaple", "STAPLETOPRIGHT", StapleLines::OnWith, "TOP", nullptr},
    {"STAPLETOPRIGHT", "STAPLETOPRIGHT", StapleLines::OnWith, "TOP", nullptr},
    {"BottomLeftStaple", "STAPLEBOTTOMLEFT", StapleLines::OnWith, "BOTTOM", nullptr},
    {"STAPLEBOTTOMLEFT", "STAPLEBOTTOMLEFT", StapleLines::OnWith, "BOTTOM", nullptr},
    {"BottomRightStaple", "STAPLEBOTTOMRIGHT", StapleLines::OnWith, "RIGHT", nullptr},
    {"STAPLEBOTTOMRIGHT", "STAPLEBOTTOMRIGHT", StapleLines::OnWith, "RIGHT", nullptr},
    {"StapleDualLeft", "STAPLEDUALLEFT", StapleLines::OnWith, "LEFTDUAL", nullptr},
    {"STAPLEDUALLEFT", "STAPLEDUALLEFT", StapleLines::OnWith, "LEFTDUAL", nullptr},
    {"StapleDualRight", "STAPLEDUALRIGHT", StapleLines::OnWith, "RIGHTDUAL", nullptr},
    {"STAPLEDUALRIGHT", "STAPLEDUALRIGHT", StapleLines::OnWith, "RIGHTDUAL", nullptr},
    {"StapleDualTop", "STAPLEDUALTOP", StapleLines::OnWith, "TOPDUAL", nullptr},
    {"STAPLEDUALTOP", "STAPLEDUALTOP", StapleLines::OnWith, "TOPDUAL", nullptr},
    {"StapleDualBottom", "STAPLEDUALBOTTOM", StapleLines::OnWith, "BOTTOMDUAL", nullptr},
    {"STAPLEDUALBOTTOM", "STAPLEDUALBOTTOM", StapleLines::OnWith, "BOTTOMDUAL", nullptr},
    {"STAPLEDOUBLEDUALLEFT", "STAPLEDOUBLEDUALLEFT", StapleLines::OnWith, "DOUBLEDUALLEFT", nullptr},
    {"STAPLEDOUBLEDUALRIGHT", "STAPLEDOUBLEDUALRIGHT", StapleLines::OnWith, "DOUBLEDUALRIGHT", nullptr},
    {"STAPLEDOUBLEDUALTOP", "STAPLEDOUBLEDUALTOP", StapleLines::OnWith, "DOUBLEDUALTOP", nullptr},
    {"STAPLEDOUBLEDUALBOTTOM", "STAPLEDOUBLEDUALBOTTOM", StapleLines::OnWith, "DOUBLEDUALBOTTOM", nullptr},
};

}  // namespace

std::span<const StapleRow> StapleTable() { return kStapleTable; }

// Case matters: "ON" finds a row, "On" does not. Null means that the table does not know the
// selection, which differs from an Off row, where there is still a line to write. No two rows
// share a selection, so the order of the rows does not affect the result.
const StapleRow* FindStapleRow(const char* selection)
{
    // strcmp must not be given a null pointer.
    if (selection == nullptr) {
        return nullptr;
    }
    for (const StapleRow& row : kStapleTable) {
        if (std::strcmp(row.selection, selection) == 0) {
            return &row;
        }
    }
    return nullptr;
}
