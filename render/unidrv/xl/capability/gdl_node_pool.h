// Memory for the nodes that one load reads: handed out in order from blocks and freed all at once
// with the tree. Blocks stay small enough for the heap to reuse them from one load to the next,
// where one block the size of the text would be mapped and faulted in afresh every time.
#pragma once

#include <cstddef>
#include <new>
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
