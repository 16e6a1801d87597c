// Device answers whose display texts come from the driver's resource DLLs: the names of custom
// media types, which the tree takes only from "*rcNameID" and the document from its universal
// names first, and tray facing shown by a resource string.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "snapshot_names_fixture.h"
#include "standin/resource_modules.h"
#include "win/errors.h"
#include "win/spooler.h"

namespace {

using namespace namestest;

// Strings are registered under this language; the lookups below are expected to find them there.
constexpr LANGID kEnglishUs = 0x409;

// Runs every case once against the tree layer and once against the document layer, with GetParam()
// telling which answer to expect.
class SnapshotDeviceResourceNames : public SnapshotNamesTest, public ::testing::WithParamInterface<Layer> {
protected:
    void SetUp() override
    {
        // The base set-up runs first because SetMediaName writes to the printer that the base
        // fixture supplies.
        SnapshotNamesTest::SetUp();
        // String 21 names custom media and 22 the tray option. String 99 is left out on purpose,
        // so QndCustom4 refers to text that does not exist.
        standin::RegisterResourceModule(kCommonDllPath, {{kEnglishUs, 21, u"Heavy Stock Type"}, {kEnglishUs, 22, u"Up"}});
        standin::RegisterResourceModule(kUniresDllPath, {{kEnglishUs, 100, u"Unires Hundred"}});
    }

    // Stores the user's text for one custom media slot in the printer's data, where
    // GetUserMediaName is expected to find it.
    void SetMediaName(int slot, const std::u16string& text)
    {
        // Slot 1 gives "UserMediaName_Custom1". The digit is a single character counted up from
        // '0', so only slots 0 to 9 make a proper value name.
        std::u16string name = u"UserMediaName_Custom" + std::u16string(1, static_cast<char16_t>(u'0' + slot));
        // A writable copy, because SetPrinterDataW takes a pointer to non-const bytes.
        std::u16string data = text;
        // The size is in bytes and includes the closing null: "Photo" is (5 + 1) * 2 = 12. A
        // failed assertion leaves only this helper, not the calling test.
        ASSERT_EQ(SetPrinterDataW(printer(), name.data(), REG_SZ, reinterpret_cast<LPBYTE>(data.data()),
                                  static_cast<DWORD>((data.size() + 1) * sizeof(WCHAR))),
                  static_cast<DWORD>(ERROR_SUCCESS));
    }

    template <typename T>
    T Pick(T tree, T document) const { return GetParam() == Layer::Tree ? tree : document; }
};

// Slots 1 and 3 share string 21, so a lookup has to choose between them. Slot 2 has only a
// universal name and slot 4 only a missing string, which keeps each source of a name separate.
const std::u16string kMediaBody =
    StandardResourceDlls() +
    Feature(u"MediaType", Option(u"QndCustom1", RcNameId(u"RESDLL", u"COMMON_RESDLL", u"21")) +
                              Option(u"QndCustom2", Attribute(u"*UniresID", u"100")) +
                              Option(u"QndCustom3", RcNameId(u"RESDLL", u"COMMON_RESDLL", u"21")) +
                              Option(u"QndCustom4", RcNameId(u"RESDLL", u"COMMON_RESDLL", u"99")));

TEST_P(SnapshotDeviceResourceNames, CustomMediaNamedByResourceStrings)
{
    GdlSnapshot& snapshot = Make(GetParam(), kMediaBody);
    // All four slots hold text, so a failure expected below comes from the display name and not
    // from absent printer data.
    SetMediaName(1, u"Cardboard");
    SetMediaName(2, u"Photo");
    SetMediaName(3, u"Third");
    SetMediaName(4, u"Fourth");
    struct Case {
        const char* label;
        const char16_t* asked;
        HRESULT tree;
        HRESULT document;
        const char16_t* text;  // with S_OK
    } const cases[] = {
        {"a composite name, asked in another case; the first of two matching slots", u"HEAVY STOCK TYPE", S_OK, S_OK,
         u"Cardboard"},
        {"a universal name counts only in the document", u"Unires Hundred", E_FAIL, S_OK, u"Photo"},
        {"a string the DLL lacks names nothing", u"", E_FAIL, E_FAIL, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Zeroed in advance, so the empty text expected with a failure holds whether the call
        // clears the buffer or leaves it alone.
        WCHAR buffer[32] = {};
        const HRESULT expected = Pick(c.tree, c.document);
        EXPECT_EQ(snapshot.GetUserMediaName(c.asked, buffer, 32), expected);
        // The text is used only with S_OK: the last case has a null pointer there, which must not
        // reach the string constructor.
        EXPECT_EQ(std::u16string(buffer), expected == S_OK ? std::u16string(c.text) : std::u16string());
    }
}

TEST_P(SnapshotDeviceResourceNames, TrayShownUpByAResourceString)
{
    // The keyword is "FaceUp" while string 22 reads "Up", so the two layers can be told apart by
    // which of them they compare.
    GdlSnapshot& snapshot = Make(GetParam(), StandardResourceDlls() +
                                                 Feature(u"SourceTrayFacing",
                                                         Option(u"FaceUp", RcNameId(u"RESDLL", u"COMMON_RESDLL", u"22"))));
    // The document compares the keyword, not the name.
    EXPECT_EQ(snapshot.IsSourceTrayFaceUp(), Pick(TRUE, FALSE));
}

INSTANTIATE_TEST_SUITE_P(Layers, SnapshotDeviceResourceNames, ::testing::Values(Layer::Tree, Layer::Document),
                         [](const auto& info) { return LayerName(info.param); });

}  // namespace
