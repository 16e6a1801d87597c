/*
 * Frees a device record with its parts, and hands the font table and output buffer from one record
 * to another. A move nulls the source pointer, so each part has one owner and freeing the old
 * record later does not touch what the new one took.
 */
#include "plugin/device/pdev_records.h"

#include "capability/snapshot/gdl_snapshot.h"
#include "plugin/device/driver_helper_adapter.h"
#include "plugin/fonts/font_slot_table.h"
#include "plugin/escapes/page_record.h"
#include "plugin/pjl/pjl_buffer.h"
#include "plugin/stream/xl_output_buffer.h"

void FreeXlPdev(XlPdev* pdev)
{
    if (pdev == nullptr) {
        return;
    }
    if (pdev->adapter != nullptr) {
        pdev->adapter->Release();
        pdev->adapter = nullptr;
    }
    FreePageRecordList(pdev);
    delete pdev->pjlBuffer;
    pdev->pjlBuffer = nullptr;
    delete pdev->snapshot;
    pdev->snapshot = nullptr;
    delete[] pdev->escapeString;
    pdev->escapeString = nullptr;
    pdev->escapeStringSize = 0;
    FreeFontTable(*pdev);
    XlBufferFree(*pdev);
    delete pdev;
}

void MoveFontTable(XlPdev& from, XlPdev& to)
{
    if (from.fontTable != nullptr && to.fontTable != nullptr) {
        // The old device's table wins; the new one's must be freed before its pointer is
        // overwritten.
        FreeFontTable(to);
    }
    if (from.fontTable != nullptr) {
        to.fontTable = from.fontTable;
        from.fontTable = nullptr;
    }
}

void MoveOutputBuffer(XlPdev& from, XlPdev& to)
{
    if (from.xlBuffer != nullptr && to.xlBuffer != nullptr) {
        // Bytes the new device wrote before the reset follow the old device's pending bytes.
        if (to.xlBufferLength != 0) {
            XlBufferAppend(from, to.xlBuffer, to.xlBufferLength);
        }
        XlBufferFree(to);
    }
    if (from.xlBuffer != nullptr) {
        // Read only after the append above, which changes the pending length and may change the
        // buffer.
        to.xlBuffer = from.xlBuffer;
        to.xlBufferCapacity = from.xlBufferCapacity;
        to.xlBufferLength = from.xlBufferLength;
        from.xlBuffer = nullptr;
        from.xlBufferCapacity = 0;
        from.xlBufferLength = 0;
    }
}
