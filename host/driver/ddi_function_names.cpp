/*
 * Maps function indexes to names with a linear search through a constant table. The names are
 * string literals, so a returned view stays valid for the whole run.
 */
#include "driver/ddi_function_names.h"

#include "win/ddi.h"

namespace host {

namespace {

struct NamedIndex {
    ULONG index;
    std::string_view name;
};

constexpr NamedIndex kDdiFunctionNames[] = {
    {INDEX_DrvStrokePath, "DrvStrokePath"},
    {INDEX_DrvFillPath, "DrvFillPath"},
    {INDEX_DrvStrokeAndFillPath, "DrvStrokeAndFillPath"},
    {INDEX_DrvBitBlt, "DrvBitBlt"},
    {INDEX_DrvCopyBits, "DrvCopyBits"},
    {INDEX_DrvStretchBlt, "DrvStretchBlt"},
    {INDEX_DrvTextOut, "DrvTextOut"},
    {INDEX_DrvEscape, "DrvEscape"},
    {INDEX_DrvSendPage, "DrvSendPage"},
    {INDEX_DrvStartPage, "DrvStartPage"},
    {INDEX_DrvStartDoc, "DrvStartDoc"},
    {INDEX_DrvStretchBltROP, "DrvStretchBltROP"},
    {INDEX_DrvQueryDeviceSupport, "DrvQueryDeviceSupport"},
};

}  // namespace

std::string_view DdiFunctionName(ULONG index)
{
    for (const NamedIndex& entry : kDdiFunctionNames) {
        if (entry.index == index) {
            return entry.name;
        }
    }
    // The empty view's data pointer is null, so it must not be passed on as a C string.
    return {};
}

}  // namespace host
