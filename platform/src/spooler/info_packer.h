// Lays out a spooler information structure and what it points to in one caller buffer: the
// structure first, then each string (with its terminator) and block in the order added. Without
// a buffer only the size is counted.
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "win/types.h"

namespace standin::detail {

class InfoPacker {
public:
    InfoPacker(std::size_t structSize, BYTE* buffer) : buffer_(buffer), offset_(structSize) {}

    template <typename Char>
    Char* Add(const std::optional<std::basic_string<Char>>& text)
    {
        return text ? Add(*text) : nullptr;
    }

    template <typename Char>
    Char* Add(const std::basic_string<Char>& text)
    {
        return static_cast<Char*>(Place(text.c_str(), (text.size() + 1) * sizeof(Char), alignof(Char)));
    }

    // A block of bytes at an 8-byte boundary; null when empty.
    void* AddBlock(const std::vector<BYTE>& bytes)
    {
        return bytes.empty() ? nullptr : Place(bytes.data(), bytes.size(), 8);
    }

    std::size_t Size() const { return offset_; }

    template <typename Info>
    void Store(const Info& info) const
    {
        if (buffer_ != nullptr) {
            std::memcpy(buffer_, &info, sizeof info);  // the caller's buffer need not be aligned
        }
    }

private:
    void* Place(const void* data, std::size_t bytes, std::size_t alignment)
    {
        offset_ = (offset_ + alignment - 1) / alignment * alignment;
        void* place = nullptr;
        if (buffer_ != nullptr) {
            place = buffer_ + offset_;
            std::memcpy(place, data, bytes);
        }
        offset_ += bytes;
        return place;
    }

    BYTE* buffer_;
    std::size_t offset_;
};

}  // namespace standin::detail
