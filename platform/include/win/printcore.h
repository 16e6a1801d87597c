// The universal driver's core helper as its configuration plug-ins see it: the selected option
// of a GPD feature, the selection of options (with the driver's conflict resolution), and the
// option keywords of a feature. Only the interface is declared: the driver provides the object,
// and tests give their own in-memory one.
//
// Every call names a DEVMODE and its size in bytes; a null DEVMODE with size 0 means the helper's
// current settings. Option texts and lists handed out stay the helper's: they remain valid until
// the next call that changes the selection, and callers free nothing through the interface.
#pragma once

#include "win/com.h"
#include "win/types.h"

struct DEVMODEW;

// One {feature, option} pair of SetOptions, both GPD keywords (8-bit).
struct PRINT_FEATURE_OPTION {
    PCSTR pszFeature;
    PCSTR pszOption;
};
using PPRINT_FEATURE_OPTION = PRINT_FEATURE_OPTION*;

struct IPrintCoreHelper : IUnknown {
    // S_OK with the keyword of the feature's selected option; a failure code (E_FAIL for a feature
    // the driver does not have) with *option set to null.
    virtual HRESULT STDMETHODCALLTYPE GetOption(const DEVMODEW* devmode, DWORD devmodeSize, PCSTR feature,
                                                PCSTR* option) = 0;
    // Selects each pair's option in order. With resolveConflicts the driver may change other
    // selections to keep the set consistent. *pairsWritten counts the pairs taken; *result is a
    // driver-defined detail (0 when nothing was changed besides the pairs). Either may be null.
    virtual HRESULT STDMETHODCALLTYPE SetOptions(DEVMODEW* devmode, DWORD devmodeSize, BOOL resolveConflicts,
                                                 const PRINT_FEATURE_OPTION* pairs, DWORD pairCount,
                                                 DWORD* pairsWritten, DWORD* result) = 0;
    // S_OK with the feature's option keywords, in GPD order, and their count; a failure code for
    // an unknown feature (*options null, *optionCount 0).
    virtual HRESULT STDMETHODCALLTYPE EnumOptions(const DEVMODEW* devmode, DWORD devmodeSize, PCSTR feature,
                                                  PCSTR** options, DWORD* optionCount) = 0;

protected:
    ~IPrintCoreHelper() = default;
};
