/*
 * Fetches a feature's selected option from the driver as text and compares it with known keywords.
 * SelectedOptionIsAny reads through ReadSelectedOption, then tries EqualsNoCaseAscii on the
 * keywords until one matches. Failures, exceptions included, come back as false, so a caller
 * cannot tell an unreadable option from one that does not match.
 */
#include "plugin/predicates/option_reader.h"

#include <cstring>
#include <vector>

#include "plugin/device/driver_helper_adapter.h"

bool ReadSelectedOption(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, const char* feature, std::string& option)
{
    option.clear();
    if (pdevobj == nullptr || adapter == nullptr || feature == nullptr) {
        return false;
    }
    try {
        char keyword[kFeatureKeywordBufferSize] = {};
        // strncpy does not terminate a keyword it cuts; the zeroed last byte does.
        std::strncpy(keyword, feature, sizeof keyword - 1);

        DWORD needed = 0;
        // Without a buffer the query must answer E_OUTOFMEMORY and give the size; even S_OK here
        // counts as nothing to read.
        if (adapter->GetDriverSetting(pdevobj, keyword, nullptr, 0, &needed) != E_OUTOFMEMORY || needed == 0) {
            return false;
        }
        std::vector<char> buffer(needed, '\0');
        if (adapter->GetDriverSetting(pdevobj, keyword, buffer.data(), needed, &needed) != S_OK) {
            return false;
        }
        // Stops at the first NUL, or at the buffer's end if none was written.
        option.assign(buffer.data(), strnlen(buffer.data(), buffer.size()));
        return true;
    } catch (...) {
        option.clear();
        return false;
    }
}

bool EqualsNoCaseAscii(const std::string& a, const char* b)
{
    if (b == nullptr || a.size() != std::strlen(b)) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; };
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool SelectedOptionIsAny(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, const char* feature,
                         std::initializer_list<const char*> keywords)
{
    try {
        std::string option;
        if (!ReadSelectedOption(pdevobj, adapter, feature, option) || option.empty()) {
            return false;
        }
        for (const char* keyword : keywords) {
            if (EqualsNoCaseAscii(option, keyword)) {
                return true;
            }
        }
        return false;
    } catch (...) {
        return false;
    }
}
