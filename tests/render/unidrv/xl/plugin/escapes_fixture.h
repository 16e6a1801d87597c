// An enabled device for the private escape tests: escapes are sent through DrvEscape as a caller's
// ExtEscape arrives, in front of a stand-in Unidrv that answers 77 for every code it receives.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "hooks_fixture.h"
#include "plugin/hooks/ddi_hooks.h"

namespace escapestest {

inline constexpr ULONG kUnidrvAnswer = 77;
// Bytes of an output buffer that the escape did not write.
inline constexpr BYTE kUntouched = 0xEE;

class EscapeFixture : public hookstest::HookTest {
protected:
    ULONG Escape(ULONG code, ULONG cjIn = 0, const void* pvIn = nullptr, ULONG cjOut = 0, void* pvOut = nullptr)
    {
        return DrvEscape(surface(), code, cjIn, const_cast<void*>(pvIn), cjOut, pvOut);
    }
    ULONG EscapeDword(ULONG code, DWORD value) { return Escape(code, sizeof value, &value); }
    ULONG QuerySupport(DWORD code, ULONG cjIn = sizeof(DWORD))
    {
        return DrvEscape(surface(), QUERYESCSUPPORT, cjIn, &code, 0, nullptr);
    }
    // Codes that reached the stand-in Unidrv, in order.
    static std::vector<ULONG> UnidrvEscapes()
    {
        std::vector<ULONG> codes;
        for (const hookstest::UnidrvCall& call : hookstest::Unidrv().calls) {
            if (call.function == "DrvEscape") {
                codes.push_back(call.escape);
            }
        }
        return codes;
    }
};

// An output buffer of `size` bytes filled with kUntouched.
inline std::vector<BYTE> Untouched(std::size_t size)
{
    return std::vector<BYTE>(size, kUntouched);
}
inline bool AllUntouched(const std::vector<BYTE>& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](BYTE b) { return b == kUntouched; });
}

}  // namespace escapestest
