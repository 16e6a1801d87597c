// Memory for the nodes that one load reads: handed out in order from blocks and freed all at once
// with the tree. Blocks stay small enough for the heap to reuse them from one load to the next,
// where one block the size of the text would be mapped and faulted in afresh every time.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

class GdlNodePool {
public:
    GdlNodePool() = default;
    ~GdlNodePool() {
        for (void* block : blocks) {
            ::operator delete(block);
        }
    }
    GdlNodePool(const GdlNodePool&) = delete;
    GdlNodePool& operator=(const GdlNodePool&) = delete;

    // size bytes aligned to align (a power of two no larger than the default new alignment).
    void* Allocate(size_t size, size_t align) {
        size_t at = (used + align - 1) & ~(align - 1);
        if (current == nullptr || at + size > currentSize) {
            AddBlock(size);
            at = 0;
        }
        used = at + size;
        return current + at;
    }

    // Room for count units.
    char16_t* AllocateUnits(size_t count) {
        return static_cast<char16_t*>(Allocate(count * sizeof(char16_t), alignof(char16_t)));
    }
    // A copy of text with a NUL after it.
    const char16_t* CopyText(std::u16string_view text) {
        char16_t* copy = AllocateUnits(text.size() + 1);
        std::memcpy(copy, text.data(), text.size() * sizeof(char16_t));
        copy[text.size()] = u'\0';
        return copy;
    }

private:
    static constexpr size_t kBlockSize = 32 * 1024;

    void AddBlock(size_t atLeast) {
        const size_t size = atLeast > kBlockSize ? atLeast : kBlockSize;
        blocks.reserve(blocks.size() + 1);
        current = static_cast<char*>(::operator new(size));
        blocks.push_back(current);
        currentSize = size;
        used = 0;
    }

    std::vector<void*> blocks;
    char* current = nullptr;
    size_t currentSize = 0;
    size_t used = 0;
};
