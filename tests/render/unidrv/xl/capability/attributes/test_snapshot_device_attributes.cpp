// Device answers of the capability model in both layers from the same texts: tray and bin facing
// and the feed direction, ICC profile files, the quantization factor, print rate and PIN limits,
// and the resolutions; missing features, options and attributes give each getter's default.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "capability/snapshot/gdl_snapshot.h"
#include "snapshot_attribute_layers.h"
#include "snapshot_getter_text.h"
#include "win/errors.h"

namespace {

using attributetest::Layer;
using gettertest::Attribute;
using gettertest::Feature;
using gettertest::Option;
using gettertest::SnapshotText;

// Runs the same test bodies once per layer. The parameter decides which layer Make loads and which
// of two expected values Pick hands back, so a table row can hold both layers' answers side by
// side.
class SnapshotDeviceAttributes : public ::testing::TestWithParam<Layer> {
protected:
    // Uses EXPECT_NE because a fatal gtest assertion cannot be used in a function that returns a
    // value. A null pointer therefore still reaches the caller, which has to check it with
    // ASSERT_NE before using it.
    std::unique_ptr<GdlSnapshot> Make(const std::u16string& body) const
    {
        auto snapshot = attributetest::MakeSnapshot(GetParam(), SnapshotText(body));
        EXPECT_NE(snapshot, nullptr);
        return snapshot;
    }

    // T is deduced from both arguments, so the two must have exactly the same type. The chosen
    // value is returned as a copy.
    template <typename T>
    T Pick(T tree, T document) const { return GetParam() == Layer::Tree ? tree : document; }
};

// An option with a display name of its own.
std::u16string Shown(const std::u16string& keyword, const std::u16string& name)
{
    return Option(keyword, Attribute(u"*Name", name));
}

// The rows show two different rules. The tree walks the options until a display text is one it
// knows, while the document looks at the first option's keyword and ignores case. With the options
// UP shown as "Down" and Other shown as "Up", the tree stops at "Down" and answers FALSE, and the
// document sees the keyword UP and answers TRUE. A keyword such as FaceUp does not count as Up for
// the document.
TEST_P(SnapshotDeviceAttributes, FacingAndFeedDirection)
{
    // Selects the getter a row is about, so one table serves all three yes-or-no questions.
    enum class Question { Tray, Bin, Feed };
    struct Case {
        const char* label;
        Question question;
        std::u16string body;
        BOOL tree;
        BOOL document;
    } const cases[] = {
        {"tray shown down, then up: the first recognised name wins", Question::Tray,
         Feature(u"SourceTrayFacing", Shown(u"FaceDown", u"Down") + Shown(u"FaceUp", u"Up")), FALSE, FALSE},
        {"tray up", Question::Tray, Feature(u"SourceTrayFacing", Shown(u"Up", u"Up")), TRUE, TRUE},
        {"document: the first keyword, without regard to case", Question::Tray,
         Feature(u"SourceTrayFacing", Shown(u"UP", u"Down") + Shown(u"Other", u"Up")), FALSE, TRUE},
        {"names neither up nor down are passed over", Question::Tray,
         Feature(u"SourceTrayFacing", Shown(u"Top", u"Top Tray") + Shown(u"Upper", u"Upper")), FALSE, FALSE},
        {"display names compare with case", Question::Tray, Feature(u"SourceTrayFacing", Shown(u"FaceUp", u"up")),
         FALSE, FALSE},
        {"a literal display text comes before the name", Question::Tray,
         Feature(u"SourceTrayFacing",
                 Option(u"Up", Attribute(u"*UniresValue", u"Down") + Attribute(u"*Name", u"Up"))),
         FALSE, TRUE},
        {"tray feature without options", Question::Tray, Feature(u"SourceTrayFacing"), FALSE, FALSE},
        {"no tray feature", Question::Tray, Feature(u"OutputBinFacing", Shown(u"Up", u"Up")), FALSE, FALSE},
        {"bin: an unrecognised name, then up", Question::Bin,
         Feature(u"OutputBinFacing", Shown(u"Rear", u"Rear Bin") + Shown(u"FaceUp", u"Up")), TRUE, FALSE},
        {"bin down", Question::Bin, Feature(u"OutputBinFacing", Shown(u"Down", u"Down")), FALSE, FALSE},
        {"feed not reversed, then reversed", Question::Feed,
         Feature(u"FeedDirection", Shown(u"Normal", u"NotReversed") + Shown(u"Reversed", u"Reversed")), FALSE,
         FALSE},
        {"feed reversed", Question::Feed, Feature(u"FeedDirection", Shown(u"REVERSED", u"Reversed")), TRUE, TRUE},
        {"up means nothing for the feed", Question::Feed, Feature(u"FeedDirection", Shown(u"Up", u"Up")), FALSE,
         FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto snapshot = Make(c.body);
        ASSERT_NE(snapshot, nullptr);
        // Starts at a value that is neither TRUE nor FALSE, so a question that reached no getter
        // would fail the comparison.
        BOOL answer = -1;
        switch (c.question) {
            case Question::Tray: answer = snapshot->IsSourceTrayFaceUp(); break;
            case Question::Bin: answer = snapshot->IsOutputBinFaceUp(); break;
            case Question::Feed: answer = snapshot->IsFeedDirectionReversed(); break;
        }
        EXPECT_EQ(answer, Pick(c.tree, c.document));
    }
}

// Fill character that occurs in none of the expected texts, so any position still holding it was
// not written.
constexpr WCHAR kUntouched = u'#';

struct IccAnswer {
    // S_OK says nothing about the text being complete: the cut rows and the row with a buffer of
    // no characters expect it too.
    HRESULT result;
    const char16_t* text;  // the buffer afterwards, up to its size
};

TEST_P(SnapshotDeviceAttributes, IccFiles)
{
    // The unrelated attribute between the two profiles shows that the document counts by attribute
    // name and does not need the entries to be neighbours.
    const auto snapshot = Make(Attribute(u"*ICCFile", u"first.icc") + Attribute(u"*Name", u"between") +
                               Attribute(u"*ICCFile", u"second.icc"));
    ASSERT_NE(snapshot, nullptr);
    // The tree keeps one attribute per name.
    EXPECT_EQ(snapshot->GetIccFileCount(), Pick(1, 2));

    // The tree ignores the index, so it answers "first.icc" even for -1 and INT_MAX, while the
    // document answers S_FALSE with a cleared buffer for an index outside 0 to 1. The size
    // includes the terminator: 4 leaves room for three characters, "fir" or "sec".
    struct Case {
        const char* label;
        LONG index;
        DWORD size;
        IccAnswer tree;
        IccAnswer document;
    } const cases[] = {
        {"first", 0, 16, {S_OK, u"first.icc"}, {S_OK, u"first.icc"}},
        {"second", 1, 16, {S_OK, u"first.icc"}, {S_OK, u"second.icc"}},
        {"past the last", 2, 16, {S_OK, u"first.icc"}, {S_FALSE, u""}},
        {"negative index", -1, 16, {S_OK, u"first.icc"}, {S_FALSE, u""}},
        {"largest index", INT_MAX, 16, {S_OK, u"first.icc"}, {S_FALSE, u""}},
        {"cut to the buffer", 1, 4, {S_OK, u"fir"}, {S_OK, u"sec"}},
        {"a buffer of no characters", 0, 0, {S_OK, u""}, {S_OK, u""}},
    };
    // Extra characters behind the size told to the getter. They must keep the fill character,
    // which reveals a write past the end, and they also keep the pointer non-null when the size is
    // 0.
    constexpr size_t kGuard = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Pick returns a temporary, and binding it to a const reference keeps it alive until the
        // end of the loop body.
        const IccAnswer& expected = Pick(c.tree, c.document);
        std::vector<WCHAR> buffer(c.size + kGuard, kUntouched);
        EXPECT_EQ(snapshot->GetIccFile(c.index, buffer.data(), c.size), expected.result);
        std::vector<WCHAR> wanted(c.size + kGuard, kUntouched);
        // With a size of 0 not even a terminator may be written, so the whole buffer is expected
        // to stay as it was.
        if (c.size != 0) {
            // The document clears the whole buffer; the tree writes the text and its terminator.
            const std::u16string text(expected.text);
            // For "first.icc" in 16 characters the tree touches 10 positions, nine characters and
            // the terminator, and the document touches all 16. In the row cut to 4 both come to 4.
            const size_t written = GetParam() == Layer::Tree ? text.size() + 1 : c.size;
            // The zeros go in first so that the copied text leaves the terminator, and for the
            // document the cleared rest, behind it.
            std::fill(wanted.begin(), wanted.begin() + static_cast<long>(written), u'\0');
            std::copy(text.begin(), text.end(), wanted.begin());
        }
        EXPECT_EQ(buffer, wanted);
    }
    // A missing buffer is an error in both layers, even though a profile exists at index 0.
    EXPECT_EQ(snapshot->GetIccFile(0, nullptr, 16), E_FAIL);
}

TEST_P(SnapshotDeviceAttributes, NoIccFile)
{
    // The tree leaves the buffer alone; the document clears it and answers with its query.
    struct Case {
        const char* label;
        // A profile attribute with empty text separates the layers: the tree treats it as absent
        // and counts 0, the document counts 1 and answers S_OK with an empty text. A profile on a
        // feature counts in neither, since the lookup is for attributes at the root.
        std::u16string body;
        LONG documentCount;
        HRESULT documentResult;
    } const cases[] = {
        {"absent", Attribute(u"*Name", u"model"), 0, S_FALSE},
        {"empty: only the document counts it", Attribute(u"*ICCFile", u""), 1, S_OK},
        {"only on a feature", Feature(u"ColorMode", Attribute(u"*ICCFile", u"feature.icc")), 0, S_FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto snapshot = Make(c.body);
        ASSERT_NE(snapshot, nullptr);
        EXPECT_EQ(snapshot->GetIccFileCount(), Pick(0, c.documentCount));
        WCHAR buffer[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
        EXPECT_EQ(snapshot->GetIccFile(0, buffer, 4), Pick(S_OK, c.documentResult));
        // The explicit length of 4 compares every position. Reading up to the first terminator
        // would miss whether the document cleared the characters after it.
        EXPECT_EQ(std::u16string(buffer, 4), Pick(std::u16string(4, kUntouched), std::u16string(4, u'\0')));
    }
}

TEST_P(SnapshotDeviceAttributes, QuantizationPrintRateAndPinLimits)
{
    // The members are in the order the table rows fill them in: quantization, print rate, minimum
    // PIN, maximum PIN. An absent print rate is 0 in the tree and 20 in the document, while the
    // absent maximum PIN is 9 in both.
    struct Numbers {
        LONG quantization;
        LONG printRate;
        LONG minimumPin;
        LONG maximumPin;
    };
    // An attribute that is present but unusable differs from an absent one. "fast" gives a print
    // rate of 0 in both layers, so the document's 20 is not used. Empty text counts as absent in
    // the tree, so its maximum PIN is 9, but the document reads it as 0.
    struct Case {
        const char* label;
        std::u16string body;
        Numbers tree;
        Numbers document;
    } const cases[] = {
        {"absent: the defaults", Feature(u"HasPrintAndHold"), {0, 0, 0, 9}, {0, 20, 0, 9}},
        {"present", Attribute(u"*QuantizationFactor", u"3") + Attribute(u"*PrintRatePPM", u"42") +
                        Feature(u"HasPrintAndHold", Attribute(u"*MinimumPINCharacter", u"1") +
                                                        Attribute(u"*MaximumPINCharacter", u"7")),
         {3, 42, 1, 7}, {3, 42, 1, 7}},
        {"text without digits is 0, not the default",
         Attribute(u"*PrintRatePPM", u"fast") +
             Feature(u"HasPrintAndHold", Attribute(u"*MaximumPINCharacter", u"nine")),
         {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"empty text: the tree's default, the document's 0",
         Attribute(u"*PrintRatePPM", u"") + Feature(u"HasPrintAndHold", Attribute(u"*MaximumPINCharacter", u"")),
         {0, 0, 0, 9}, {0, 0, 0, 0}},
        {"PIN limits only count on the held-job feature",
         Attribute(u"*MinimumPINCharacter", u"3") + Attribute(u"*MaximumPINCharacter", u"5") +
             Feature(u"JobPin", Attribute(u"*MaximumPINCharacter", u"6")),
         {0, 0, 0, 9}, {0, 20, 0, 9}},
        {"global numbers only count at the root", Feature(u"HasPrintAndHold", Attribute(u"*PrintRatePPM", u"33")),
         {0, 0, 0, 9}, {0, 20, 0, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto snapshot = Make(c.body);
        ASSERT_NE(snapshot, nullptr);
        const Numbers& expected = Pick(c.tree, c.document);
        EXPECT_EQ(snapshot->GetQuantizationFactor(), expected.quantization);
        EXPECT_EQ(snapshot->GetPrintRatePpm(), expected.printRate);
        EXPECT_EQ(snapshot->GetMinimumPinCharacter(), expected.minimumPin);
        EXPECT_EQ(snapshot->GetMaximumPinCharacter(), expected.maximumPin);
    }
}

// A null pointer leaves the attribute out altogether, while an empty string adds it with empty
// text. The rows need both, because the document reads an empty x as 0 and skips a missing one.
std::u16string Resolution(const std::u16string& keyword, const char16_t* x, const char16_t* y)
{
    std::u16string body;
    if (x != nullptr) {
        body += Attribute(u"*DPIX", x);
    }
    if (y != nullptr) {
        body += Attribute(u"*DPIY", y);
    }
    return Option(keyword, body);
}

// Marks array positions the getter did not write; no row expects this number as a resolution.
constexpr LONG kUnwritten = -7;

struct ResolutionAnswer {
    HRESULT result;
    // May hold fewer than two values per option, because a missing x or y leaves no gap in the
    // array.
    std::vector<LONG> values;  // written from the start of the array
};

// The count is the number of options, not of values written: three options with one x missing give
// a count of 3 but five values. A missing y fails the call when it belongs to the last option, yet
// goes unreported on an earlier one, so S_OK does not prove that the values still line up in
// pairs.
TEST_P(SnapshotDeviceAttributes, Resolutions)
{
    struct Case {
        const char* label;
        std::u16string body;
        DWORD count;
        // Holds a single value, already picked for the layer under test where the table is built.
        // Without any options the tree fails and the document succeeds with a count of 0.
        HRESULT countOnly;  // the answer without an array
        ResolutionAnswer tree;
        ResolutionAnswer document;
    } const cases[] = {
        {"pairs in option order", Feature(u"Resolution", Resolution(u"R300", u"300", u"300") +
                                                             Resolution(u"R600", u"600", u"600")),
         2, S_OK, {S_OK, {300, 300, 600, 600}}, {S_OK, {300, 300, 600, 600}}},
        {"a missing x: the values after it move up",
         Feature(u"Resolution", Resolution(u"R300", u"300", u"300") + Resolution(u"R600", nullptr, u"600") +
                                    Resolution(u"R1200", u"1200", u"1200")),
         3, S_OK, {S_OK, {300, 300, 600, 1200, 1200}}, {S_OK, {300, 300, 600, 1200, 1200}}},
        {"the last option without y", Feature(u"Resolution", Resolution(u"R300", u"300", u"300") +
                                                                  Resolution(u"R600", u"600", nullptr)),
         2, S_OK, {E_FAIL, {300, 300, 600}}, {E_FAIL, {300, 300, 600}}},
        {"an earlier option without y", Feature(u"Resolution", Resolution(u"R300", u"300", nullptr) +
                                                                    Resolution(u"R600", u"600", u"600")),
         2, S_OK, {S_OK, {300, 600, 600}}, {S_OK, {300, 600, 600}}},
        {"empty text: absent in the tree, 0 in the document",
         Feature(u"Resolution", Resolution(u"R600", u"", u"600")), 1, S_OK, {S_OK, {600}}, {S_OK, {0, 600}}},
        {"no options", Feature(u"Resolution"), 0, Pick(E_FAIL, S_OK), {E_FAIL, {}}, {S_OK, {}}},
        {"no Resolution feature", Feature(u"PaperSize", Option(u"A4")), 0, Pick(E_FAIL, S_OK), {E_FAIL, {}},
         {S_OK, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto snapshot = Make(c.body);
        ASSERT_NE(snapshot, nullptr);
        // A starting value no row expects, so the getter has to store the count itself, including
        // the 0 that goes with a failure.
        DWORD count = 99;
        EXPECT_EQ(snapshot->EnumResolutions(nullptr, &count), c.countOnly);
        EXPECT_EQ(count, c.count);

        const ResolutionAnswer& expected = Pick(c.tree, c.document);
        // Room for a pair per option and two spare values. In the row with three options that
        // makes eight places, of which five are written and three must still hold the marker.
        std::vector<LONG> values(2 * c.count + 2, kUnwritten);
        count = 99;
        EXPECT_EQ(snapshot->EnumResolutions(values.data(), &count), expected.result);
        EXPECT_EQ(count, c.count);
        std::vector<LONG> wanted = expected.values;
        // Pads the expected values with the marker, so the comparison covers the unwritten tail as
        // well.
        wanted.resize(values.size(), kUnwritten);
        EXPECT_EQ(values, wanted);
    }
    const auto snapshot = Make(Feature(u"Resolution", Resolution(u"R300", u"300", u"300")));
    ASSERT_NE(snapshot, nullptr);
    LONG values[2] = {};
    // The count pointer is required even when an array is given.
    EXPECT_EQ(snapshot->EnumResolutions(values, nullptr), E_FAIL);
}

// Typed in from the sample snapshot.
TEST_P(SnapshotDeviceAttributes, SampleSnapshot)
{
    const auto sample = attributetest::MakeSnapshot(GetParam(), gettertest::SampleSnapshotText());
    ASSERT_NE(sample, nullptr);
    // Its source tray option is shown as "Up" under the keyword "FaceUp".
    EXPECT_EQ(sample->IsSourceTrayFaceUp(), Pick(TRUE, FALSE));
    EXPECT_EQ(sample->IsOutputBinFaceUp(), FALSE);
    EXPECT_EQ(sample->IsFeedDirectionReversed(), FALSE);
    EXPECT_EQ(sample->GetIccFileCount(), 1);
    WCHAR file[260] = {};
    EXPECT_EQ(sample->GetIccFile(0, file, 260), S_OK);
    EXPECT_EQ(std::u16string(file), u"QL4200.icc");
    EXPECT_EQ(sample->GetQuantizationFactor(), 2);
    EXPECT_EQ(sample->GetPrintRatePpm(), 42);
    EXPECT_EQ(sample->GetMinimumPinCharacter(), 0);
    EXPECT_EQ(sample->GetMaximumPinCharacter(), 9);
    DWORD count = 0;
    // Exactly the room three options with x and y need, so the sample must not report more than
    // three.
    LONG values[6] = {};
    EXPECT_EQ(sample->EnumResolutions(values, &count), S_OK);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(std::vector<LONG>(values, values + 6), (std::vector<LONG>{300, 300, 600, 600, 1200, 1200}));
}

INSTANTIATE_TEST_SUITE_P(Layers, SnapshotDeviceAttributes, ::testing::Values(Layer::Tree, Layer::Document),
                         [](const auto& info) { return attributetest::LayerName(info.param); });

// An object with nothing loaded follows neither layer throughout. Its print rate is 20 as in the
// document, but listing resolutions fails as in the tree, with the count set to 0. Unlike either
// layer, it refuses a profile request with E_FAIL, and it leaves the buffer alone.
TEST(SnapshotDeviceAttributesUnloaded, DefaultsWithoutTreeOrDocument)
{
    GdlSnapshot snapshot;
    EXPECT_EQ(snapshot.IsSourceTrayFaceUp(), FALSE);
    EXPECT_EQ(snapshot.IsOutputBinFaceUp(), FALSE);
    EXPECT_EQ(snapshot.IsFeedDirectionReversed(), FALSE);
    EXPECT_EQ(snapshot.GetIccFileCount(), 0);
    WCHAR file[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
    EXPECT_EQ(snapshot.GetIccFile(0, file, 4), E_FAIL);
    EXPECT_EQ(file[0], kUntouched);
    EXPECT_EQ(snapshot.GetQuantizationFactor(), 0);
    EXPECT_EQ(snapshot.GetPrintRatePpm(), 20);
    EXPECT_EQ(snapshot.GetMinimumPinCharacter(), 0);
    EXPECT_EQ(snapshot.GetMaximumPinCharacter(), 9);
    DWORD count = 99;
    EXPECT_EQ(snapshot.EnumResolutions(nullptr, &count), E_FAIL);
    EXPECT_EQ(count, 0u);
}

}  // namespace
