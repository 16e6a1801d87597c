// The universal driver's answer to a selected-option query, from a table of feature keywords and
// their selected option keywords, for the test stand-ins of its helper.
#pragma once

#include <cstring>
#include <map>
#include <string>

#include "win/errors.h"
#include "win/printoem.h"

namespace xltest {

// The option keyword and its terminator in `output`, its size in *needed (when given) and one
// option returned. A missing or unknown feature: E_FAIL with ERROR_NOT_FOUND; a missing or short
// buffer: E_FAIL with ERROR_INSUFFICIENT_BUFFER.
inline HRESULT AnswerDriverSetting(const std::map<std::string, std::string>& settings, PCSTR feature, PVOID output,
                                   DWORD size, PDWORD needed, PDWORD optionsReturned)
{
    const auto found = feature != nullptr ? settings.find(feature) : settings.end();
    if (found == settings.end()) {
        SetLastError(ERROR_NOT_FOUND);
        return E_FAIL;
    }
    const DWORD length = static_cast<DWORD>(found->second.size() + 1);
    if (needed != nullptr) {
        *needed = length;
    }
    if (output == nullptr || size < length) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return E_FAIL;
    }
    std::memcpy(output, found->second.c_str(), length);
    if (optionsReturned != nullptr) {
        *optionsReturned = 1;
    }
    return S_OK;
}

}  // namespace xltest
