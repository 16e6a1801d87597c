// Resource-only modules and raw resources (standin/resource_modules.h).
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "core/wide_utf8.h"
#include "modules/resource_table.h"
#include "standin/resource_modules.h"
#include "win/errors.h"

namespace standin {

using namespace detail;

namespace {

// The largest length a WORD prefix can hold; RegisterResourceModule rejects longer texts, so the
// cast in EncodeBlock loses nothing.
constexpr size_t kLongestString = 0xFFFF;

// One block's 16 strings as counted units.
std::vector<BYTE> EncodeBlock(const std::u16string (&strings)[kStringsPerBlock])
{
    // An unused slot still writes a zero length, since a string is found by counting through the
    // block. With only "Hi" in slot 1, the block has 16 length words and two characters, 36 bytes
    // in all.
    std::vector<BYTE> bytes;
    for (const std::u16string& text : strings) {
        const WORD length = static_cast<WORD>(text.size());
        const size_t at = bytes.size();
        bytes.resize(at + sizeof(WORD) + text.size() * sizeof(char16_t));
        std::memcpy(bytes.data() + at, &length, sizeof(WORD));
        if (!text.empty()) {
            std::memcpy(bytes.data() + at + sizeof(WORD), text.data(), text.size() * sizeof(char16_t));
        }
    }
    return bytes;
}

// An existing entry is returned with its handle and count unchanged; a new one starts with a count
// of 1, which lets lookups by name find it.
Module& InProcessEntry(ModuleRegistry& registry, const std::u16string& path)
{
    for (auto& module : registry.modules) {
        if (module->inProcess && EqualsIgnoringAsciiCase(module->windowsPath, path)) {
            return *module;
        }
    }
    auto module = std::make_unique<Module>();
    module->windowsPath = path;
    module->inProcess = true;
    module->loadCount = 1;
    registry.modules.push_back(std::move(module));
    return *registry.modules.back();
}

}  // namespace

// All strings are checked and grouped before the registry is touched, so a text that is too long
// fails the call without changing any module.
HMODULE RegisterResourceModule(std::u16string_view windowsPath, const std::vector<ResourceString>& strings)
{
    struct Block {
        LANGID language;
        WORD name;
        std::u16string strings[kStringsPerBlock];
    };
    // Blocks in the order their language and number first appear.
    std::vector<Block> blocks;
    // Stores indexes rather than pointers, because adding to blocks may move its elements.
    std::map<std::pair<LANGID, WORD>, size_t> positions;
    for (const ResourceString& string : strings) {
        if (string.text.size() > kLongestString) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        // Block numbers start at 1: with 16 strings a block, id 37 goes to block 37 / 16 + 1 = 3,
        // slot 37 % 16 = 5. The language is part of the key, so the same id in two languages lands
        // in two blocks.
        const WORD name = static_cast<WORD>(string.id / kStringsPerBlock + 1);
        const auto key = std::make_pair(string.language, name);
        auto found = positions.find(key);
        if (found == positions.end()) {
            found = positions.emplace(key, blocks.size()).first;
            blocks.push_back(Block{string.language, name, {}});
        }
        // When an id occurs twice in one language, the later text replaces the earlier one.
        blocks[found->second].strings[string.id % kStringsPerBlock] = string.text;
    }

    const std::u16string path = CanonicalLibraryName(windowsPath);
    auto& registry = Modules();
    std::lock_guard guard(registry.lock);
    Module& module = InProcessEntry(registry, path);
    if (module.resources == nullptr) {
        module.resources = std::make_shared<ResourceTable>();
    }
    // Has to come before the loop, so that it deals with the string tables of an earlier
    // registration and not with the blocks added below.
    RetireResources(*module.resources, kStringTableType);
    for (const Block& block : blocks) {
        const std::vector<BYTE> bytes = EncodeBlock(block.strings);
        AddResource(*module.resources, kStringTableType, block.name, block.language, bytes.data(),
                    static_cast<DWORD>(bytes.size()));
    }
    return HandleOf(&module);
}

// Accepts the handle of an entry in the list whether or not it is loaded, and creates its table on
// first use. Other handles, the host process's included, give false, and no last error is set
// here.
bool SetModuleResource(HMODULE module, WORD type, WORD name, LANGID language, std::vector<BYTE> data)
{
    auto& registry = Modules();
    std::lock_guard guard(registry.lock);
    Module* entry = FindModule(registry, module);
    if (entry == nullptr) {
        return false;
    }
    if (entry->resources == nullptr) {
        entry->resources = std::make_shared<ResourceTable>();
    }
    AddResource(*entry->resources, type, name, language, data.data(), static_cast<DWORD>(data.size()));
    return true;
}

}  // namespace standin
