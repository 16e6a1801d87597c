// Structured-storage streams: ISequentialStream and IStream in the platform's slot order,
// STATSTG with its flags, and the task allocator that stream names are returned in.
#pragma once

#include "win/com.h"
#include "win/oleauto.h"
#include "win/types.h"

// {0C733A30-2A1C-11CE-ADE5-00AA0044773D}
inline constexpr IID IID_ISequentialStream = {0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};
// {0000000C-0000-0000-C000-000000000046}
inline constexpr IID IID_IStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Values start at 1, so a zeroed STATSTG.type matches none of them.
enum STGTY : DWORD {
    STGTY_STORAGE = 1,
    STGTY_STREAM = 2,
    STGTY_LOCKBYTES = 3,
    STGTY_PROPERTY = 4,
};

// Passed as the flags of Stat. With STATFLAG_NONAME the name is left out, so there is no pwcsName
// to free.
enum STATFLAG : DWORD {
    STATFLAG_DEFAULT = 0,
    STATFLAG_NONAME = 1,
    STATFLAG_NOOPEN = 2,
};

// The origin of Seek, whose move is signed: from position 100, STREAM_SEEK_CUR with -20 lands on
// 80.
enum STREAM_SEEK : DWORD {
    STREAM_SEEK_SET = 0,
    STREAM_SEEK_CUR = 1,
    STREAM_SEEK_END = 2,
};

struct STATSTG {
    LPOLESTR pwcsName;  // CoTaskMemAlloc'd; the caller frees it
    DWORD type;         // STGTY_*
    ULARGE_INTEGER cbSize;
    FILETIME mtime;
    FILETIME ctime;
    FILETIME atime;
    DWORD grfMode;
    DWORD grfLocksSupported;
    CLSID clsid;
    DWORD grfStateBits;
    DWORD reserved;
};

// Declaration order fixes the vtable slots, so a method moved or inserted here shifts every
// IStream slot too.
struct ISequentialStream : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG count, ULONG* read) = 0;
    virtual HRESULT STDMETHODCALLTYPE Write(const void* buffer, ULONG count, ULONG* written) = 0;

protected:
    // Protected and non-virtual: callers must end a reference with Release, not delete, and no
    // destructor slot enters the vtable.
    ~ISequentialStream() = default;
};

struct IStream : ISequentialStream {
    // A zero move with STREAM_SEEK_CUR reports the current position without changing it.
    virtual HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER newSize) = 0;
    // Copies from this stream's current position to the target's, and both positions advance.
    virtual HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                                             ULARGE_INTEGER* written) = 0;
    virtual HRESULT STDMETHODCALLTYPE Commit(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE Revert() = 0;
    virtual HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD lockType) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD lockType) = 0;
    virtual HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) = 0;
    // The clone shares the bytes but has its own seek position, which starts at this stream's.
    virtual HRESULT STDMETHODCALLTYPE Clone(IStream** clone) = 0;

protected:
    ~IStream() = default;
};
using LPSTREAM = IStream*;

// The COM task allocator: memory handed across interfaces (stream names and the like).
extern "C" PLATFORM_API LPVOID CoTaskMemAlloc(SIZE_T size);
// On failure the result is null and the old block stays allocated, so keep the old pointer until
// the result is checked.
extern "C" PLATFORM_API LPVOID CoTaskMemRealloc(LPVOID block, SIZE_T size);
extern "C" PLATFORM_API void CoTaskMemFree(LPVOID block);
