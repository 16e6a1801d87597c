/*
 * Expands ten short paper groups at compile time into the table that FindBindingRow scans from the
 * start. The table is constant and needs no setup, so the row pointers handed out stay valid for
 * the whole run.
 */
#include "plugin/pjl/pjl_binding_table.h"

#include <array>
#include <cstddef>
#include <string>

#include "plugin/predicates/option_reader.h"

namespace {

// The formats belong together in pairs with the same digit. MakeRow picks both by the same test of
// group.lines, so a row cannot combine BINDING2 with LIMAGEORIENTATION3.
constexpr const char* kBinding2 = "@PJL SET BINDING2=\"%s\"\n";
constexpr const char* kOrientation2 = "@PJL SET LIMAGEORIENTATION2=\"%s\"\n";
constexpr const char* kBinding3 = "@PJL SET BINDING3=\"%s\"\n";
constexpr const char* kOrientation3 = "@PJL SET LIMAGEORIENTATION3=\"%s\"\n";

// Each group has six rows: orientations 1 and 2, each with duplex 1, 2 and 3. For the orientation
// that faces FRONT the binding is SHORTEDGE for duplex 3, else LONGEDGE; the other orientation faces
// BACK and binds LONGEDGE for duplex 2, else SHORTEDGE.
struct BindingGroup {
    const char* paper;
    BYTE mixedMediaDuplex;
    int lines;  // 2 or 3: which pair of line formats
    SHORT frontOrientation;
};

// The order here is the search order. A paper may occur more than once as long as the mixed-media
// value differs: A4 has 3, 6 and 7, Letter has 5 and 4.
constexpr BindingGroup kBindingGroups[] = {
    {"Letter", 5, 2, 1}, {"Tabloid", 1, 2, 2}, {"A4", 3, 2, 1},  {"A3", 2, 2, 2},         {"A4", 6, 2, 1},
    {"QndSRA3", 2, 2, 2}, {"A4", 7, 2, 1},     {"Qnd12x18in", 2, 2, 2}, {"Letter", 4, 3, 1}, {"Legal", 1, 3, 2},
};

constexpr std::size_t kRowsPerGroup = 6;

// For the group {"A4", 3, 2, 1}, orientation 1 with duplex 3 gives FRONT and SHORTEDGE.
// Orientation 2 gives BACK, with LONGEDGE for duplex 2 and SHORTEDGE for duplex 1 or 3.
constexpr BindingRow MakeRow(const BindingGroup& group, SHORT orientation, SHORT duplex)
{
    const bool front = orientation == group.frontOrientation;
    const char* binding = front ? (duplex == 3 ? "SHORTEDGE" : "LONGEDGE") : (duplex == 2 ? "LONGEDGE" : "SHORTEDGE");
    return BindingRow{group.paper,
                      orientation,
                      duplex,
                      group.mixedMediaDuplex,
                      group.lines == 2 ? kBinding2 : kBinding3,
                      binding,
                      group.lines == 2 ? kOrientation2 : kOrientation3,
                      front ? "FRONT" : "BACK"};
}

constexpr std::array<BindingRow, std::size(kBindingGroups) * kRowsPerGroup> MakeTable()
{
    std::array<BindingRow, std::size(kBindingGroups) * kRowsPerGroup> rows{};
    // Advances once per row: 10 groups by 2 orientations by 3 duplex modes end at 60, exactly the
    // size of the array.
    std::size_t i = 0;
    for (const BindingGroup& group : kBindingGroups) {
        for (SHORT orientation = 1; orientation <= 2; ++orientation) {
            for (SHORT duplex = 1; duplex <= 3; ++duplex) {
                rows[i++] = MakeRow(group, orientation, duplex);
            }
        }
    }
    return rows;
}

constexpr auto kBindingTable = MakeTable();
// A group added or removed changes the size by six, and this count has to change with it.
static_assert(kBindingTable.size() == 60);

}  // namespace

std::span<const BindingRow> BindingTable() { return kBindingTable; }

const BindingRow* FindBindingRow(const char* paper, SHORT orientation, SHORT duplex, BYTE mixedMediaDuplex)
{
    if (paper == nullptr) {
        return nullptr;
    }
    // Built once before the loop for the text comparison. This allocation may throw, so a caller
    // needs to be ready for an exception.
    const std::string option(paper);
    for (const BindingRow& row : kBindingTable) {
        // The numbers are compared first, so the text comparison runs only for rows that already
        // agree on all three.
        if (row.orientation == orientation && row.duplex == duplex && row.mixedMediaDuplex == mixedMediaDuplex &&
            EqualsNoCaseAscii(option, row.paper)) {
            return &row;
        }
    }
    return nullptr;
}
