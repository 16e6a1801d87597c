// Bounded reads of little- or big-endian numbers out of a byte span; nothing reads past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace pxl {

enum class ByteOrder { LowByteFirst, HighByteFirst };

class ByteCursor {
public:
    ByteCursor(std::span<const std::uint8_t> bytes, ByteOrder order) : bytes_(bytes), order_(order) {}

    std::size_t Size() const { return bytes_.size(); }
    // Whether count bytes are there from offset on (written so that it cannot overflow).
    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    std::uint8_t Byte(std::size_t offset) const { return bytes_[offset]; }

    // Unsigned number of size bytes (1, 2 or 4) at offset; the caller checks Has first.
    std::uint32_t Unsigned(std::size_t offset, std::size_t size) const {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            std::size_t index = order_ == ByteOrder::LowByteFirst ? offset + size - 1 - i : offset + i;
            value = (value << 8) | bytes_[index];
        }
        return value;
    }

    float Real(std::size_t offset) const {
        std::uint32_t bits = Unsigned(offset, 4);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    std::span<const std::uint8_t> bytes_;
    ByteOrder order_;
};

}  // namespace pxl
