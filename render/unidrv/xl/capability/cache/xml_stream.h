// XMLStream: the IStream through which XML reaches the platform's document load, either a file
// given by name (opened at the first read or write) or an in-memory UTF-8 copy of a wide text.
#pragma once

#include <atomic>

#include "win/objidl.h"
#include "win/types.h"

class XMLStream final : public IStream {
public:
    // One reference, no source; the three times are the current time.
    XMLStream();
    XMLStream(const XMLStream&) = delete;
    XMLStream& operator=(const XMLStream&) = delete;

    // A null name changes nothing; otherwise an open file is closed and the next read or write
    // opens the new one. When both a file name and a text are set, the file wins.
    void SetFileName(LPCWSTR fileName);
    // The UTF-8 form of the text becomes the stream's content, read from its start. A null text,
    // or one that converts to nothing, leaves the stream empty (never with the previous text).
    void SetText(LPCWSTR text);

    // IID_IUnknown and IID_IStream; anything else E_NOINTERFACE.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // S_OK with the bytes read (0 at the end); S_FALSE without a destination, for an empty memory
    // stream, for a file that cannot be opened (not retried until the name is set again) and for
    // a failed read of the file.
    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG count, ULONG* read) override;
    // File mode only: the file is created (replacing one of that name) at the first write. S_OK
    // when every byte was written; S_FALSE otherwise, and always in memory mode.
    HRESULT STDMETHODCALLTYPE Write(const void* buffer, ULONG count, ULONG* written) override;
    // The low 32 bits of the distance, signed. Memory mode clamps to the text; a file stream that
    // is not open yet, and an empty stream, stay at 0. A failed move of the file's position is
    // STG_E_SEEKERROR (a file that could not be opened included).
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override;
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER newSize) override;
    HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                                     ULARGE_INTEGER* written) override;
    HRESULT STDMETHODCALLTYPE Commit(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Revert() override;
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD lockType) override;
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD lockType) override;
    // Size, type STGTY_STREAM, the name "XMLStream" (CoTaskMemAlloc'd, unless STATFLAG_NONAME)
    // and the three times. A file that is not open is opened for its size and closed again; a
    // size that cannot be had is 0.
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Clone(IStream** clone) override;

private:
    ~XMLStream();
    bool InMemoryMode() const { return fileName_ == nullptr; }
    void CloseFile();
    static FILETIME Now();

    std::atomic<LONG> refCount_{1};
    WCHAR* fileName_ = nullptr;
    HANDLE file_ = nullptr;
    char* buffer_ = nullptr;
    DWORD length_ = 0;
    DWORD position_ = 0;
    FILETIME modifiedTime_;
    FILETIME createdTime_;
    FILETIME accessedTime_;
};
