/*
 * Serves XML bytes through IStream from a named file or from a buffer of UTF-8 text. The name
 * decides: while fileName_ is null, Read, Seek and Stat work on buffer_, length_ and position_;
 * once a name is set they turn to file_, which Read or Write opens on first use. SetFileName and
 * SetText each reset their own source, so the source is set before the stream is handed to a load.
 * The object counts its references and deletes itself at the last Release.
 */
#include "capability/cache/xml_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "win/errors.h"
#include "win/files.h"
#include "win/handles.h"
#include "win/systime.h"
#include "win/text.h"

namespace {

constexpr WCHAR kStreamName[] = u"XMLStream";

// Null means not opened yet and INVALID_HANDLE_VALUE means that opening failed. Read and Write
// open only on null, so a failure sticks until CloseFile sets null again.
bool IsOpen(HANDLE file) { return file != nullptr && file != INVALID_HANDLE_VALUE; }

HANDLE OpenForReading(LPCWSTR fileName)
{
    return CreateFileW(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

ULONGLONG SizeOf(HANDLE file)
{
    DWORD high = 0;
    const DWORD low = GetFileSize(file, &high);
    // INVALID_FILE_SIZE can also be the low half of a real size, so only the last error tells a
    // failure.
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) {
        return 0;
    }
    return (static_cast<ULONGLONG>(high) << 32) | low;
}

}  // namespace

XMLStream::XMLStream()
{
    const FILETIME now = Now();
    modifiedTime_ = now;
    createdTime_ = now;
    accessedTime_ = now;
}

XMLStream::~XMLStream()
{
    CloseFile();
    delete[] fileName_;
    delete[] buffer_;
}

FILETIME XMLStream::Now()
{
    SYSTEMTIME system{};
    GetSystemTime(&system);
    FILETIME time{};
    SystemTimeToFileTime(&system, &time);
    return time;
}

void XMLStream::CloseFile()
{
    if (IsOpen(file_)) {
        CloseHandle(file_);
    }
    file_ = nullptr;
}

void XMLStream::SetFileName(LPCWSTR fileName)
{
    if (!fileName) {
        return;
    }
    std::size_t length = 0;
    while (fileName[length] != 0) {
        ++length;
    }
    auto* copy = new WCHAR[length + 1];
    // The copy is complete before the old name is freed, so a name that points into the old one
    // still works.
    std::copy_n(fileName, length + 1, copy);
    CloseFile();
    delete[] fileName_;
    fileName_ = copy;
}

void XMLStream::SetText(LPCWSTR text)
{
    // Whatever happens below, the previous text is gone: a load must never see it again.
    delete[] buffer_;
    buffer_ = nullptr;
    length_ = 0;
    position_ = 0;
    if (!text) {
        return;
    }
    const int needed = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // The count includes the terminator: "ab" needs 3 and an empty text 1.
    if (needed <= 1) {
        return;  // empty, or not convertible
    }
    auto* converted = new char[static_cast<std::size_t>(needed) + 1]();
    if (WideCharToMultiByte(CP_UTF8, 0, text, -1, converted, needed, nullptr, nullptr) <= 1) {
        delete[] converted;
        return;
    }
    buffer_ = converted;
    length_ = static_cast<DWORD>(std::strlen(buffer_));
}

HRESULT XMLStream::QueryInterface(REFIID riid, void** object)
{
    if (!object) {
        return E_POINTER;
    }
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IStream)) {
        AddRef();
        *object = static_cast<IStream*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG XMLStream::AddRef() { return static_cast<ULONG>(++refCount_); }

ULONG XMLStream::Release()
{
    const LONG left = --refCount_;
    if (left == 0) {
        delete this;
    }
    return static_cast<ULONG>(left);
}

HRESULT XMLStream::Read(void* buffer, ULONG count, ULONG* read)
{
    if (!buffer) {
        return S_FALSE;
    }
    if (read) {
        *read = 0;
    }
    if (file_ == nullptr && InMemoryMode()) {
        if (!buffer_) {
            accessedTime_ = Now();
            return S_FALSE;
        }
        // position_ never passes length_, so the subtraction cannot wrap. With length 10 and
        // position 8, a request for 4 copies 2, and the next one copies 0, still with S_OK.
        const DWORD copied = std::min<DWORD>(count, length_ - position_);
        std::memcpy(buffer, buffer_ + position_, copied);
        position_ += copied;
        if (read) {
            *read = copied;
        }
        return S_OK;
    }
    // Whichever of Read and Write comes first fixes the access of the handle until SetFileName
    // closes it.
    if (file_ == nullptr) {
        file_ = OpenForReading(fileName_);
    }
    if (IsOpen(file_)) {
        DWORD got = 0;
        if (ReadFile(file_, buffer, count, &got, nullptr)) {
            if (read) {
                *read = got;
            }
            return S_OK;
        }
    }
    // A file that cannot be opened or read: the load that reads it must fail, not see an end.
    accessedTime_ = Now();
    return S_FALSE;
}

HRESULT XMLStream::Write(const void* buffer, ULONG count, ULONG* written)
{
    if (!buffer || !written || (file_ == nullptr && InMemoryMode())) {
        return S_FALSE;
    }
    *written = 0;
    if (file_ == nullptr) {
        file_ = CreateFileW(fileName_, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (IsOpen(file_)) {
        DWORD put = 0;
        const BOOL ok = WriteFile(file_, buffer, count, &put, nullptr);
        *written = put;
        if (ok && put == count) {
            return S_OK;
        }
    }
    modifiedTime_ = Now();
    return S_FALSE;
}

HRESULT XMLStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition)
{
    if (newPosition) {
        newPosition->u.HighPart = 0;
        newPosition->u.LowPart = 0;
    }
    // A 64-bit move of -4 has the low half 0xFFFFFFFC, which as a LONG is -4 again.
    const auto distance = static_cast<LONG>(static_cast<DWORD>(static_cast<ULONGLONG>(move.QuadPart) & 0xFFFFFFFFu));
    DWORD position = 0;
    if (file_ != nullptr) {
        // The stream origins 0, 1 and 2 equal the file ones, so origin is passed on unchanged. For
        // another origin the file pointer stays put and the reported position is 0.
        if (origin <= STREAM_SEEK_END) {
            const DWORD moved = SetFilePointer(file_, distance, nullptr, origin);
            if (moved == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) {
                return STG_E_SEEKERROR;
            }
            position = moved;
        }
    } else if (InMemoryMode() && buffer_) {
        LONGLONG target = position_;
        switch (origin) {
        case STREAM_SEEK_SET:
            // From the start the distance counts as unsigned, so -1 becomes 4294967295 and is
            // clamped to the end, not to 0.
            target = static_cast<DWORD>(distance);
            break;
        case STREAM_SEEK_CUR:
            target = static_cast<LONGLONG>(position_) + distance;
            break;
        case STREAM_SEEK_END:
            target = static_cast<LONGLONG>(length_) + distance;
            break;
        default:
            break;
        }
        // The sums are 64-bit and can go below 0 without wrapping: position 4 moved by -6 gives
        // -2, which becomes 0. Read relies on this range.
        position_ = static_cast<DWORD>(std::clamp<LONGLONG>(target, 0, length_));
        position = position_;
    }
    if (newPosition) {
        newPosition->u.LowPart = position;
    }
    return S_OK;
}

HRESULT XMLStream::SetSize(ULARGE_INTEGER) { return E_NOTIMPL; }

HRESULT XMLStream::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) { return E_NOTIMPL; }

HRESULT XMLStream::Commit(DWORD) { return E_NOTIMPL; }

HRESULT XMLStream::Revert() { return E_NOTIMPL; }

HRESULT XMLStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return E_NOTIMPL; }

HRESULT XMLStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return E_NOTIMPL; }

HRESULT XMLStream::Stat(STATSTG* stat, DWORD flags)
{
    if (!stat) {
        return STG_E_INVALIDPOINTER;
    }
    std::memset(stat, 0, sizeof(*stat));
    // A handle whose opening failed matches none of the three cases, so the size stays at the 0
    // set by the memset.
    if (IsOpen(file_)) {
        stat->cbSize.QuadPart = SizeOf(file_);
    } else if (file_ == nullptr && !InMemoryMode()) {
        HANDLE probe = OpenForReading(fileName_);
        if (IsOpen(probe)) {
            stat->cbSize.QuadPart = SizeOf(probe);
            CloseHandle(probe);
        }
    } else if (InMemoryMode()) {
        stat->cbSize.QuadPart = length_;
    }
    stat->type = STGTY_STREAM;
    if ((flags & STATFLAG_NONAME) == 0) {
        // The array's size includes the terminator, 10 units in all. The caller frees the name
        // with CoTaskMemFree.
        auto* name = static_cast<LPOLESTR>(CoTaskMemAlloc(sizeof(kStreamName)));
        if (!name) {
            return E_OUTOFMEMORY;
        }
        std::memcpy(name, kStreamName, sizeof(kStreamName));
        stat->pwcsName = name;
    }
    stat->mtime = modifiedTime_;
    stat->ctime = createdTime_;
    stat->atime = accessedTime_;
    return S_OK;
}

HRESULT XMLStream::Clone(IStream** clone)
{
    if (clone) {
        *clone = nullptr;
    }
    return E_NOTIMPL;
}
