// A caller reading a feature's selected option by name in two calls: the size first, then a
// buffer of that size; a short buffer is left as it was and answered with the size again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "escapes_fixture.h"

namespace {

using escapestest::AllUntouched;
using escapestest::EscapeFixture;
using escapestest::Untouched;

class FeatureOption : public EscapeFixture {
protected:
    ULONG Ask(const std::string& feature, ULONG cjOut, void* pvOut)
    {
        return Escape(0x1000E, static_cast<ULONG>(feature.size() + 1), feature.c_str(), cjOut, pvOut);
    }
};

TEST_F(FeatureOption, SizeThenTheOption)
{
    const std::string option(300, 'k');  // longer than any fixed buffer of the plug-in
    helper_.settings["JobOutputBin"] = option;

    const ULONG size = Ask("JobOutputBin", 0, nullptr);
    ASSERT_EQ(size, 301u);
    std::vector<BYTE> small = Untouched(size - 1);
    EXPECT_EQ(Ask("JobOutputBin", size - 1, small.data()), size);
    EXPECT_TRUE(AllUntouched(small));

    std::vector<char> buffer(size, 'x');
    EXPECT_EQ(Ask("JobOutputBin", size, buffer.data()), size);
    EXPECT_EQ(std::string(buffer.data()), option);
    EXPECT_TRUE(UnidrvEscapes().empty());
}

TEST_F(FeatureOption, NothingToReadAnswersZero)
{
    // A feature without a selection.
    EXPECT_EQ(Ask("NoSuchFeature", 0, nullptr), 0u);
    char out[8] = {};
    EXPECT_EQ(Ask("NoSuchFeature", sizeof out, out), 0u);

    // A device without its adapter.
    helper_.settings["Resolution"] = "Qnd600dpi";
    DriverHelperAdapter* adapter = pdev().adapter;
    pdev().adapter = nullptr;
    EXPECT_EQ(Ask("Resolution", 0, nullptr), 0u);
    EXPECT_EQ(Ask("Resolution", sizeof out, out), 0u);
    pdev().adapter = adapter;
    EXPECT_EQ(Ask("Resolution", 0, nullptr), 10u);
    EXPECT_TRUE(UnidrvEscapes().empty());
}

}  // namespace
