// Memory for what one load reads: handed out in order from blocks and freed all at once with the
// tree. Nodes and texts fill blocks of their own, so that the nodes lie close together for the
// walks over them (lookups, and the destruction of the tree) and the texts stay out of their way.
// Blocks stay small enough for the heap to reuse them from one load to the next, where one block
// the size of the text would be mapped and faulted in afresh every time.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#include "capability/tree/gdl_text_scan.h"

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
    void* Allocate(size_t size, size_t align) { return nodes.Take(size, align, blocks); }

    // Room for count units of text.
    char16_t* AllocateUnits(size_t count) {
        return static_cast<char16_t*>(texts.Take(count * sizeof(char16_t), alignof(char16_t), blocks));
    }
    // A copy of text with a NUL after it.
    const char16_t* CopyText(std::u16string_view text) {
        char16_t* copy = AllocateUnits(text.size() + 1);
        gdlscan::CopyUnits(copy, text.data(), text.size());
        copy[text.size()] = u'\0';
        return copy;
    }
    // The same for a text whose source holds at least kAheadUnits units from its start: a short
    // one is copied as one block of that many, whatever follows it (the room after the copy is
    // the next copy's), which spares the branches of fitting the copy to its length.
    static constexpr size_t kAheadUnits = 16;
    const char16_t* CopyTextReadingAhead(std::u16string_view text) {
        if (text.size() >= kAheadUnits) {
            return CopyText(text);
        }
        char16_t* copy = static_cast<char16_t*>(
            texts.Take((text.size() + 1) * sizeof(char16_t), alignof(char16_t), blocks, kAheadUnits * sizeof(char16_t)));
        gdlscan::CopyBlock16(copy, text.data());
        copy[text.size()] = u'\0';
        return copy;
    }

private:
    static constexpr size_t kBlockSize = 32 * 1024;

    // The block that one kind of memory is handed out from.
    struct Region {
        char* current = nullptr;
        size_t currentSize = 0;
        size_t used = 0;

        // room: bytes from the start that must lie inside the block, when more than size.
        void* Take(size_t size, size_t align, std::vector<void*>& blocks, size_t room = 0) {
            size_t at = (used + align - 1) & ~(align - 1);
            if (current == nullptr || at + (room > size ? room : size) > currentSize) {
                const size_t blockSize = size > kBlockSize ? size : kBlockSize;
                blocks.push_back(nullptr);  // first, so that a block is never allocated and lost
                current = static_cast<char*>(::operator new(blockSize));
                blocks.back() = current;
                currentSize = blockSize;
                at = 0;
            }
            used = at + size;
            return current + at;
        }
    };

    std::vector<void*> blocks;  // of both regions, freed together
    Region nodes;
    Region texts;
};
