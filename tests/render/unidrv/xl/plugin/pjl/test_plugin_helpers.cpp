// The small shared helpers: the registry key component and the page record list.
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "plugin/escapes/page_record.h"
#include "plugin/pjl/registry_key_name.h"
#include "plugin/device/xl_pdev.h"

namespace {

TEST(PluginHelpers, RegistryKeyName)
{
    WCHAR buffer[MAX_PATH];
    std::fill(std::begin(buffer), std::end(buffer), u'X');
    GetPluginRegistryKeyName(buffer);
    EXPECT_EQ(std::u16string(buffer), u"PCLPlugIn");
    EXPECT_EQ(buffer[10], u'X');
    GetPluginRegistryKeyName(nullptr);
}

TEST(PluginHelpers, FreePageRecordListFreesEveryNodeAndClearsTheHead)
{
    auto pdev = std::make_unique<XlPdev>();
    PageRecordNode* tail = nullptr;
    for (int i = 0; i < 3; ++i) {
        auto* node = new PageRecordNode{};
        node->data[0] = static_cast<BYTE>(i);
        node->next = tail;
        tail = node;
    }
    pdev->pageRecords = tail;
    FreePageRecordList(pdev.get());
    // The sanitizer's leak check sees any node left behind.
    EXPECT_EQ(pdev->pageRecords, nullptr);

    FreePageRecordList(pdev.get());
    FreePageRecordList(nullptr);
}

}  // namespace
