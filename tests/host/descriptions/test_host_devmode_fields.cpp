// Job descriptions' DEVMODE fields by name: the lock maps take lists of locked FeatureIds and touch
// no byte beside their own 32.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "descriptions/devmode_fields.h"
#include "settings/devmode/private_devmode.h"

namespace {

TEST(HostDevmodeFields, LockListsSetTheirBitsAndNothingElse)
{
    // offset and bytes describe the expected record independently of the field table under test.
    struct Case {
        const char* field;
        nlohmann::json ids;
        std::size_t offset;                       // of the lock map in the record
        std::vector<std::pair<int, int>> bytes;   // byte index within the map, its value
    };
    // Bits count from the highest of each byte: id 19 is byte 19 / 8 = 2, bit 19 % 8 = 3, so 0x80
    // >> 3 = 0x10. Id 255 ends up as 0x01 in byte 31. The maps are neighbours, 6520 + 32 = 6552,
    // so a write past the first would show in the second.
    const Case cases[] = {
        {"GlobalLocks", nlohmann::json::array({19, 0, 255}), 6520, {{2, 0x10}, {0, 0x80}, {31, 0x01}}},
        {"LocalLocks", nlohmann::json::array({57, 7}), 6552, {{7, 0x40}, {0, 0x01}}},
        {"LocalLocks", nlohmann::json::array(), 6552, {}},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> record(sizeof(PrivateDevmode), 0xA5);
        std::string error;
        ASSERT_TRUE(host::SetDevmodeField(host::PrivateDevmodeFields(), record.data(), record.size(), c.field, c.ids,
                                          error))
            << error;
        // The 0xA5 filling makes a stray write visible. The map itself starts from zeros, because
        // a list replaces the old locks instead of adding to them; the empty list therefore clears
        // all 32 bytes.
        std::vector<BYTE> expected(sizeof(PrivateDevmode), 0xA5);
        std::memset(expected.data() + c.offset, 0, 32);
        for (const auto& [index, value] : c.bytes) {
            expected[c.offset + index] = static_cast<BYTE>(value);
        }
        for (std::size_t i = 0; i < record.size(); ++i) {
            ASSERT_EQ(expected[i], record[i]) << c.field << " " << c.ids.dump() << ", byte " << i;
        }
    }
}

TEST(HostDevmodeFields, BadLockListsAreRefusedAndChangeNothing)
{
    // 256 and -1 lie just outside the ids 0 to 255. In the list of 3 and "x" the first item is
    // good, so it shows that no bit is set before the whole list has been checked.
    for (const nlohmann::json& value :
         {nlohmann::json("global"), nlohmann::json::array({256}), nlohmann::json::array({-1}),
          nlohmann::json::array({3, "x"}), nlohmann::json(5)}) {
        std::vector<BYTE> record(sizeof(PrivateDevmode), 0xA5);
        std::string error;
        EXPECT_FALSE(host::SetDevmodeField(host::PrivateDevmodeFields(), record.data(), record.size(), "GlobalLocks",
                                           value, error))
            << value.dump();
        EXPECT_NE(std::string::npos, error.find("GlobalLocks")) << error;
        EXPECT_EQ(std::vector<BYTE>(sizeof(PrivateDevmode), 0xA5), record) << value.dump();
    }
}

}  // namespace
