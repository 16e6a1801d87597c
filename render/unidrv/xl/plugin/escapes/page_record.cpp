#include "plugin/escapes/page_record.h"

#include "plugin/device/xl_pdev.h"

void FreePageRecordList(XlPdev* pdev)
{
    if (pdev == nullptr || pdev->pageRecords == nullptr) {
        return;
    }
    // Reverse the list in place, then free from the former tail: no recursion and no allocation,
    // whatever the list's length.
    PageRecordNode* reversed = nullptr;
    PageRecordNode* node = pdev->pageRecords;
    while (node != nullptr) {
        PageRecordNode* next = node->next;
        node->next = reversed;
        reversed = node;
        node = next;
    }
    while (reversed != nullptr) {
        PageRecordNode* next = reversed->next;
        delete reversed;
        reversed = next;
    }
    pdev->pageRecords = nullptr;
}
