// The bytes of a job as the reader sees them: all of them in memory, or a file or stream read
// through a window of fixed size that moves on as the reader does, so that reading a job of any
// length holds only a few hundred kilobytes (more only while one element, such as a long PJL
// line, needs more at once). Offsets count bytes from the start of the input; numbers are read
// in either byte order; nothing is read past the input's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace pxl {

enum class ByteOrder { LowByteFirst, HighByteFirst };

// Where bytes beyond the window come from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `room` bytes; 0 at the end. False when reading failed.
    virtual bool Read(std::uint8_t* into, std::size_t room, std::size_t& got) = 0;
    // The input's size where it is known beforehand (a regular file).
    virtual std::optional<std::size_t> Size() const { return std::nullopt; }
    // Moves to `offset` without reading what lies before it (a regular file); false where the
    // source cannot.
    virtual bool Seek(std::size_t) { return false; }
};

// A file opened for reading; a regular file can seek and knows its size.
class FileSource final : public ByteSource {
public:
    // False (`failure` says why: "cannot open job.prn: No such file or directory") when it cannot be read.
    bool Open(const std::filesystem::path& path, std::string& failure);
    ~FileSource() override;
    bool Read(std::uint8_t* into, std::size_t room, std::size_t& got) override;
    std::optional<std::size_t> Size() const override { return size_; }
    bool Seek(std::size_t offset) override;

private:
    int fd_ = -1;
    std::optional<std::size_t> size_;
};

class StreamSource final : public ByteSource {
public:
    explicit StreamSource(std::istream& in) : in_(in) {}
    bool Read(std::uint8_t* into, std::size_t room, std::size_t& got) override;

private:
    std::istream& in_;
};

class ByteWindow {
public:
    // Every byte in memory, read where it is.
    explicit ByteWindow(std::span<const std::uint8_t> bytes);
    // Read from `source` a block at a time (a small block puts the window's edges everywhere,
    // for the tests).
    explicit ByteWindow(ByteSource& source, std::size_t blockBytes = kBlockBytes);

    static constexpr std::size_t kBlockBytes = 256 * 1024;

    // Whether `count` bytes from `offset` on are in the input (loading them into the window).
    // Written so that it cannot overflow.
    bool Has(std::size_t offset, std::size_t count)
    {
        if (offset >= begin_ && offset - begin_ <= loaded_ && count <= loaded_ - (offset - begin_)) {
            return true;
        }
        return Load(offset, count);
    }
    // A byte that Has() found in the window.
    std::uint8_t Byte(std::size_t offset) const { return data_[offset - begin_]; }
    const std::uint8_t* At(std::size_t offset) const { return data_ + (offset - begin_); }
    // Unsigned number of `size` bytes (1, 2 or 4) at offset; Has() first.
    std::uint32_t Unsigned(std::size_t offset, std::size_t size, ByteOrder order) const
    {
        const std::uint8_t* at = At(offset);
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            value = (value << 8) | at[order == ByteOrder::LowByteFirst ? size - 1 - i : i];
        }
        return value;
    }
    float Real(std::size_t offset, ByteOrder order) const
    {
        const std::uint32_t bits = Unsigned(offset, 4, order);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // The bytes before `offset` are not needed again.
    void Release(std::size_t offset)
    {
        if (offset > keep_) {
            keep_ = offset;
        }
    }

    // Whether the input reaches `to`, passing over the bytes from `from` (not held: `visit`, when
    // given, sees them a piece at a time). False when it ends before: `end` is then where.
    using PieceVisit = std::function<void(std::size_t offset, const std::uint8_t* bytes, std::size_t count)>;
    bool Passes(std::size_t from, std::size_t to, std::size_t& end, const PieceVisit* visit = nullptr);

    // The end of the input when known (all of it in memory, a regular file, or an end reached).
    std::optional<std::size_t> KnownSize() const;
    // Where the bytes read so far end.
    std::size_t Loaded() const { return begin_ + loaded_; }
    // False when the source failed to read (not the end).
    bool ok() const { return ok_; }

private:
    bool Load(std::size_t offset, std::size_t count);

    ByteSource* source_ = nullptr;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t capacity_ = 0;
    const std::uint8_t* data_ = nullptr;  // the byte at begin_
    std::size_t begin_ = 0;               // the offset of the window's first byte
    std::size_t loaded_ = 0;              // bytes in the window
    std::size_t keep_ = 0;                // bytes from here on must stay
    bool atEnd_ = false;
    bool ok_ = true;
};

}  // namespace pxl
