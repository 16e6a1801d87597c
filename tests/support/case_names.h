// Names for the cases of parameterised suites: the case's printed form (its PrintTo) made into a
// test name, so that ctest names stay short, readable and the same from build to build.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace testsupport {

// Letters and digits kept, signs spelt out ("- 3" and "3" stay apart), every other run of
// characters one '_'; "case" when nothing is left.
inline std::string CaseName(std::string_view text)
{
    std::string name;
    const auto separate = [&name] {
        if (!name.empty() && name.back() != '_') {
            name.push_back('_');
        }
    };
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name.push_back(c);
        } else if (c == '-' || c == '+') {
            separate();
            name += c == '-' ? "minus_" : "plus_";
        } else {
            separate();
        }
    }
    while (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    return name.empty() ? "case" : name;
}

// The fourth argument of INSTANTIATE_TEST_SUITE_P for a parameter type with a PrintTo.
struct PrintedName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const
    {
        return CaseName(::testing::PrintToString(info.param));
    }
};

}  // namespace testsupport
