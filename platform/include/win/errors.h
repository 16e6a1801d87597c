// Result codes and Win32 error numbers, with the platform's numeric values (callers and stored
// state compare them as numbers). Add codes here, in numeric order within each group.
#pragma once

#include "win/types.h"

// Defines two numbering schemes and the bridge between them: HRESULTs, signed 32-bit values that
// are negative on failure, and Win32 error numbers, where 0 means success. The cast here turns an
// unsigned literal into the signed form, so 0x80004005 becomes -2147467259. HRESULT_FROM_WIN32
// carries a Win32 number into the first scheme, and the thread's last error holds numbers of the
// second.
constexpr HRESULT MakeHresult(DWORD value) { return static_cast<HRESULT>(value); }

#define S_OK (static_cast<HRESULT>(0))
// A success that is not zero: SUCCEEDED accepts it, a comparison with S_OK does not.
#define S_FALSE (static_cast<HRESULT>(1))
#define E_NOTIMPL MakeHresult(0x80004001u)
#define E_NOINTERFACE MakeHresult(0x80004002u)
#define E_POINTER MakeHresult(0x80004003u)
#define E_ABORT MakeHresult(0x80004004u)
#define E_FAIL MakeHresult(0x80004005u)
#define E_UNEXPECTED MakeHresult(0x8000FFFFu)
// This code and the next three equal HRESULT_FROM_WIN32 of 5, 6, 14 and 87.
// ERROR_NOT_ENOUGH_MEMORY (8) gives 0x80070008 instead, which does not compare equal to
// E_OUTOFMEMORY.
#define E_ACCESSDENIED MakeHresult(0x80070005u)
#define E_HANDLE MakeHresult(0x80070006u)
#define E_OUTOFMEMORY MakeHresult(0x8007000Eu)
#define E_INVALIDARG MakeHresult(0x80070057u)
#define CLASS_E_NOAGGREGATION MakeHresult(0x80040110u)
#define CLASS_E_CLASSNOTAVAILABLE MakeHresult(0x80040111u)
#define REGDB_E_CLASSNOTREG MakeHresult(0x80040154u)
#define CO_E_NOTINITIALIZED MakeHresult(0x800401F0u)
#define RPC_E_CHANGED_MODE MakeHresult(0x80010106u)
#define STG_E_INVALIDFUNCTION MakeHresult(0x80030001u)
#define STG_E_FILENOTFOUND MakeHresult(0x80030002u)
#define STG_E_ACCESSDENIED MakeHresult(0x80030005u)
#define STG_E_INVALIDPOINTER MakeHresult(0x80030009u)
#define STG_E_SEEKERROR MakeHresult(0x80030019u)
#define STG_E_WRITEFAULT MakeHresult(0x8003001Du)
#define STG_E_READFAULT MakeHresult(0x8003001Eu)
#define STG_E_MEDIUMFULL MakeHresult(0x80030070u)
#define STG_E_INVALIDPARAMETER MakeHresult(0x80030057u)
#define DISP_E_TYPEMISMATCH MakeHresult(0x80020005u)

// The cast keeps the test right for a code held in a DWORD, which would otherwise never be
// negative. A raw Win32 error such as 5 counts as success here and has to be converted first.
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)

#define FACILITY_WIN32 7
constexpr HRESULT HRESULT_FROM_WIN32(DWORD error)
{
    // Zero stays S_OK, and a value that is already a failing HRESULT passes unchanged, so
    // converting twice does no harm. Otherwise the low 16 bits are kept: 2 becomes 0x80070002.
    return static_cast<HRESULT>(error) <= 0
               ? static_cast<HRESULT>(error)
               : static_cast<HRESULT>((error & 0x0000FFFFu) | (FACILITY_WIN32 << 16) | 0x80000000u);
}
// Gives back the Win32 number only for facility 7: 0x80070002 yields 2, but 0x80040154 yields 340,
// which is no Win32 error.
#define HRESULT_CODE(hr) ((hr) & 0xFFFF)

#define ERROR_SUCCESS 0L
#define NO_ERROR 0L
#define ERROR_INVALID_FUNCTION 1L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_TOO_MANY_OPEN_FILES 4L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_INVALID_DATA 13L
#define ERROR_OUTOFMEMORY 14L
#define ERROR_NOT_SAME_DEVICE 17L
#define ERROR_NO_MORE_FILES 18L
#define ERROR_WRITE_FAULT 29L
#define ERROR_READ_FAULT 30L
#define ERROR_GEN_FAILURE 31L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_HANDLE_EOF 38L
#define ERROR_NOT_SUPPORTED 50L
#define ERROR_FILE_EXISTS 80L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_BUFFER_OVERFLOW 111L
#define ERROR_DISK_FULL 112L
#define ERROR_CALL_NOT_IMPLEMENTED 120L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_INVALID_NAME 123L
#define ERROR_INVALID_LEVEL 124L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L
#define ERROR_NEGATIVE_SEEK 131L
#define ERROR_DIR_NOT_EMPTY 145L
#define ERROR_BAD_PATHNAME 161L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_ENVVAR_NOT_FOUND 203L
#define ERROR_FILENAME_EXCED_RANGE 206L
#define ERROR_MORE_DATA 234L
#define ERROR_NO_MORE_ITEMS 259L
#define ERROR_DIRECTORY 267L
#define ERROR_NO_UNICODE_TRANSLATION 1113L
#define ERROR_DLL_INIT_FAILED 1114L
#define ERROR_INVALID_FLAGS 1004L
#define ERROR_BADKEY 1010L
#define ERROR_CANTOPEN 1011L
#define ERROR_CANTREAD 1012L
#define ERROR_CANTWRITE 1013L
#define ERROR_KEY_DELETED 1018L
#define ERROR_NOT_FOUND 1168L
#define ERROR_CANCELLED 1223L
#define ERROR_INVALID_USER_BUFFER 1784L
#define ERROR_INVALID_PRINTER_NAME 1801L
#define ERROR_UNKNOWN_PRINTER_DRIVER 1797L
#define ERROR_INVALID_FORM_NAME 1902L
#define ERROR_INVALID_PRINTER_STATE 1906L

// The thread's last-error code.
extern "C" PLATFORM_API void SetLastError(DWORD error);
// Read it right after the call it belongs to, before another call replaces it. A non-zero value
// alone does not prove failure: CreateFileW can succeed and leave ERROR_ALREADY_EXISTS.
extern "C" PLATFORM_API DWORD GetLastError();
