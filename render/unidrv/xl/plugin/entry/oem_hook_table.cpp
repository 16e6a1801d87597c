/*
 * Pairs the DDI function indexes with the plug-in's own functions in one constant table, which
 * both EnableDriver methods pass to the driver.
 */
#include "plugin/entry/oem_hook_table.h"

#include "plugin/hooks/ddi_hooks.h"

// A new hook needs a higher kOemHookCount as well: an extra row would not compile, and the driver
// is told that same count.
const DRVFN OemHookTable[kOemHookCount] = {
    {INDEX_DrvBitBlt, ToPfn(&DrvBitBlt)},
    {INDEX_DrvTextOut, ToPfn(&DrvTextOut)},
    {INDEX_DrvStrokePath, ToPfn(&DrvStrokePath)},
    {INDEX_DrvFillPath, ToPfn(&DrvFillPath)},
    {INDEX_DrvStrokeAndFillPath, ToPfn(&DrvStrokeAndFillPath)},
    {INDEX_DrvStartPage, ToPfn(&DrvStartPage)},
    {INDEX_DrvSendPage, ToPfn(&DrvSendPage)},
    {INDEX_DrvEscape, ToPfn(&DrvEscape)},
    {INDEX_DrvStartDoc, ToPfn(&DrvStartDoc)},
    {INDEX_DrvStretchBlt, ToPfn(&DrvStretchBlt)},
    {INDEX_DrvCopyBits, ToPfn(&DrvCopyBits)},
    {INDEX_DrvStretchBltROP, ToPfn(&DrvStretchBltROP)},
    {INDEX_DrvQueryDeviceSupport, ToPfn(&DrvQueryDeviceSupport)},
};
