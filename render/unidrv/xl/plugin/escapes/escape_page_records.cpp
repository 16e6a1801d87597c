// Page records that callers hand over for the current page, and the head of their list; the list
// is freed after every page that is sent.
#include <cstdint>
#include <cstring>
#include <new>
#include <span>

#include "plugin/escapes/escape_call.h"
#include "plugin/escapes/page_record.h"
#include "plugin/escapes/private_escape_codes.h"
#include "plugin/device/xl_pdev.h"

namespace {

constexpr ULONG kPageRecordBytes = sizeof(PageRecordNode);
// The caller receives the first record's address as a 64-bit value.
constexpr ULONG kRecordAddressBytes = sizeof(std::uint64_t);

// Only a whole record is taken; its last bytes become the link, whatever the caller put there.
ULONG AddPageRecord(EscapeCall& c)
{
    if (!c.HasInput(kPageRecordBytes)) {
        return kPageRecordBytes;
    }
    auto* node = new (std::nothrow) PageRecordNode;
    if (node == nullptr) {
        return 0;
    }
    std::memcpy(node, c.pvIn, kPageRecordBytes);
    node->next = nullptr;
    PageRecordNode** tail = &c.pdev.pageRecords;
    while (*tail != nullptr) {
        tail = &(*tail)->next;
    }
    *tail = node;
    return kPageRecordBytes;
}

ULONG GetPageRecords(EscapeCall& c)
{
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(c.pdev.pageRecords));
    return AnswerBytes(c, &address, kRecordAddressBytes);
}

constexpr PrivateEscapeRow kRows[] = {
    {PRIVESC_ADD_PAGE_RECORD, AddPageRecord},
    {PRIVESC_GET_PAGE_RECORDS, GetPageRecords},
};

}  // namespace

std::span<const PrivateEscapeRow> PageRecordEscapeRows()
{
    return kRows;
}
