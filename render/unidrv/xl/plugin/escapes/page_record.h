// The page records that a private escape hands over: 96 caller bytes per record, kept in a list
// on the device record until the page has been sent.
#pragma once

#include "win/types.h"

struct XlPdev;

// The escape copies the caller's first 96 bytes over the whole node; the last 8 bytes then become
// the link to the next record (null for the last one). Nodes are allocated with `new PageRecordNode`.
struct PageRecordNode {
    BYTE data[88];
    PageRecordNode* next;
};
static_assert(sizeof(PageRecordNode) == 96);

// Frees every node of pdev.pageRecords, the last one first, and clears the head. A null record or
// a record without a list is left alone.
void FreePageRecordList(XlPdev* pdev);
