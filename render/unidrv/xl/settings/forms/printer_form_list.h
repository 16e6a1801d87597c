// The paper forms a printer offers beyond the driver's own paper sizes: the spooler's built-in
// forms (only when wanted, only those of a standard paper size that the driver lacks) and user
// forms, and the user's custom forms from the registry.
#pragma once

#include <cstdint>

#include "win/spooler.h"
#include "win/types.h"

// An excluded paper size, in tenths of a millimetre.
struct ExcludedPaperSize {
    LONG width;
    LONG height;
};

struct PrinterFormList {
    PrinterFormList() = default;
    virtual ~PrinterFormList();
    PrinterFormList(const PrinterFormList&) = delete;
    PrinterFormList& operator=(const PrinterFormList&) = delete;

    // Replaces both lists with the printer's forms. `excludedNames` (or null) ends with a pointer
    // to an empty name and is compared without regard to case; `excludedSizes` (or null) holds
    // `excludedSizeCount` sizes. S_OK when the spooler's forms were enumerated (the lists may
    // still be empty); E_FAIL otherwise, with both lists empty. Throws std::bad_alloc.
    HRESULT Load(HANDLE printer, const WCHAR* const* excludedNames, const ExcludedPaperSize* excludedSizes,
                 DWORD excludedSizeCount);

    // An entry of exactly this name (case counts) in either list.
    bool HasForm(LPCWSTR name) const;
    // In micrometres; 0 when the name is not found. A built-in entry of width (height) 0 defers
    // to the user list.
    LONG GetFormWidth(LPCWSTR name) const;
    LONG GetFormHeight(LPCWSTR name) const;

    bool IsBuiltInFormAllowed(const FORM_INFO_1W& form, const WCHAR* const* excludedNames,
                              const ExcludedPaperSize* excludedSizes, DWORD excludedSizeCount) const;
    static bool IsFormNameAllowed(const FORM_INFO_1W& form, const WCHAR* const* excludedNames);
    // ids[i] (zeroed first) = the first standard paper id of forms[i]'s exact size that none of
    // the forms before it holds; 0 when there is none.
    static void AssignPaperIds(const FORM_INFO_1W* forms, WORD* ids, DWORD count);

    // Set by the creator before Load; without it no built-in form is kept.
    bool includeBuiltInForms = false;
    DWORD builtInCount = 0;
    FORM_INFO_1W* builtInForms = nullptr;  // owned; names point into builtInNames
    WCHAR* builtInNames = nullptr;         // owned, each name terminated, packed in order
    WORD* builtInPaperIds = nullptr;       // owned, one per built-in entry
    DWORD userCount = 0;
    FORM_INFO_1W* userForms = nullptr;     // owned: the spooler's user forms, then the custom forms
    WCHAR* userNames = nullptr;            // owned
    LONG spoolerUserCount = 0;             // how many of userForms came from the spooler

private:
    void Clear();
};
