/*
 * Generates GDL snapshot XML by appending to one string, steered by the counts in a shape and a
 * seeded random engine. Build writes the root attributes, then the features with their options,
 * then the constraints. All of them draw from the same engine, and two running counters decide
 * which values become CDATA and which names become resource references, so adding, dropping or
 * moving one draw changes the text after it. ShapeForSize runs the generator once on a small shape
 * to estimate how many features a wanted size needs.
 */
#include "support/snapshot_generator.h"

#include <random>

#include "win/gdl_namespace.h"
#include "win/text.h"

namespace testsupport {

namespace {

constexpr const char* kPrefixes[] = {"Job", "Page", "Tray", "Color", "Media", "Output", "Print", "Finish"};
constexpr const char* kSuffixes[] = {"Mode", "Quality", "Source", "Size", "Type", "Bin", "Order", "Level"};
constexpr const char* kWords[] = {"Standard", "High", "Draft", "Plain", "Glossy", "Rear", "Auto", "Manual",
                                  "Letter", "Legal", "Tray", "Bin"};
// Display texts that need references or more than one byte in UTF-8.
constexpr const char* kMarkedUpTexts[] = {"Fast & Fine", "Size <A4>", "\"Quoted\" text", "Gr\xC3\xB6\xC3\x9F" "e",
                                         "\xE7\x94\xA8\xE7\xB4\x99", "Caf\xC3\xA9 'Rear'"};
constexpr const char* kCDataText = "Preset(Resolution.Qnd600dpi,JobColorSaver.OFF) <keep> & as written";

class Writer {
public:
    Writer(const SnapshotShape& shape) : shape_(shape), random_(shape.seed) {}

    std::string Build() {
        out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
        Line();
        out_ += "<SnapshotRoot xmlns=\"";
        out_ += kGdlNamespaceUriUtf8;
        out_ += "\">";
        Line();
        Attribute(1, "*HorizontalUnits", "1200");
        Attribute(1, "*VerticalUnits", "1200");
        for (int i = 0; i < shape_.rootAttributes; ++i) {
            Attribute(1, Numbered("*Global", i), Value());
        }
        for (int f = 0; f < shape_.features; ++f) {
            Feature(f);
        }
        if (shape_.constraints > 0) {
            Constraints();
        }
        out_ += "</SnapshotRoot>";
        Line();
        // Moves the text out and leaves the engine and counters advanced, so a Writer serves for
        // one Build.
        return std::move(out_);
    }

private:
    // The bound must not be 0. The engine's sequence for a seed is fixed by the C++ standard,
    // whereas std::uniform_int_distribution in place of the remainder may give different numbers
    // from one library to another.
    std::uint32_t Next(std::uint32_t bound) { return static_cast<std::uint32_t>(random_() % bound); }

    // Pads to at least three digits: 7 gives "007", and 1234 stays as it is.
    static std::string Numbered(const char* stem, int n) {
        std::string text = stem;
        std::string digits = std::to_string(n);
        text.append(digits.size() < 3 ? 3 - digits.size() : 0, '0');
        return text + digits;
    }

    // The words repeat after 64 features and the number keeps the names apart: f = 10 takes prefix
    // 2 and suffix 1, giving "TrayQuality010".
    std::string FeatureName(int f) const {
        return std::string(kPrefixes[f % 8]) + kSuffixes[(f / 8) % 8] + Numbered("", f);
    }
    static std::string OptionName(int o) { return "OPT" + Numbered("", o) + "_" + kWords[o % 12]; }

    void Indent(int depth) {
        if (shape_.pretty) {
            out_.append(static_cast<size_t>(depth), '\t');
        }
    }
    void Line() {
        if (shape_.pretty) {
            out_ += '\n';
        }
    }

    // Works byte by byte; the bytes of multi-byte UTF-8 characters match none of the cases and
    // pass through unchanged. A double quote needs a reference only inside an attribute, where it
    // would end the value, and otherwise falls through to the plain copy.
    void Escaped(std::string_view text, bool inAttribute) {
        for (char c : text) {
            switch (c) {
                case '&': out_ += "&amp;"; break;
                case '<': out_ += "&lt;"; break;
                case '>': out_ += "&gt;"; break;
                case '"':
                    if (inAttribute) {
                        out_ += "&quot;";
                        break;
                    }
                    [[fallthrough]];
                default: out_ += c;
            }
        }
    }

    // A value: a number, a word, or a text with markup characters or non-ASCII letters.
    std::string Value() {
        switch (Next(4)) {
            // The cast comes before the subtraction so that small draws go negative instead of
            // wrapping; the range is -2000 to 37999. Two of the four draws end in the default
            // case, so word pairs make up about half the values.
            case 0: return std::to_string(static_cast<int>(Next(40000)) - 2000);
            case 1: return kMarkedUpTexts[Next(6)];
            default: return std::string(kWords[Next(12)]) + " " + kWords[Next(12)];
        }
    }

    void Attribute(int depth, const std::string& name, const std::string& value) {
        Indent(depth);
        out_ += "<GDL_ATTRIBUTE Name=\"";
        Escaped(name, true);
        out_ += "\">";
        // Every call counts, the two unit attributes included. With the default shape those two
        // and the 8 root attributes make ten, so the eleventh value, the first feature's
        // *DefaultOption, is the first CDATA section. The replaced value was drawn by the caller
        // already, so the random sequence does not shift.
        if (shape_.cdataEvery > 0 && ++valueCount_ % shape_.cdataEvery == 0) {
            out_ += "<![CDATA[";
            out_ += kCDataText;
            out_ += "]]>";
        } else {
            Escaped(value, false);
        }
        out_ += "</GDL_ATTRIBUTE>";
        Line();
    }

    // The display name: a *Name text, or for every n-th node a composite resource reference.
    void DisplayName(int depth, const std::string& text) {
        // Features and options share this counter. With 5 options per feature and every 7th name
        // composite, feature 0 and its options use counts 1 to 6 and feature 1 is the first
        // composite. The resource number is drawn only on this path, so another compositeEvery
        // also changes the values that follow.
        if (shape_.compositeEvery > 0 && ++namedCount_ % shape_.compositeEvery == 0) {
            Indent(depth);
            out_ += "<GDL_ATTRIBUTE Name=\"*rcNameID\" Personality=\"composite\">";
            Line();
            Indent(depth + 1);
            out_ += "<feature>RESDLL</feature>";
            Line();
            Indent(depth + 1);
            out_ += "<option>COMMON_RESDLL</option>";
            Line();
            Indent(depth + 1);
            out_ += "<resourceID>" + std::to_string(1000 + Next(9000)) + "</resourceID>";
            Line();
            Indent(depth);
            out_ += "</GDL_ATTRIBUTE>";
            Line();
            return;
        }
        Indent(depth);
        out_ += "<GDL_ATTRIBUTE Name=\"*Name\">";
        Escaped(text, false);
        out_ += "</GDL_ATTRIBUTE>";
        Line();
    }

    void Feature(int f) {
        const std::string name = FeatureName(f);
        Indent(1);
        out_ += "<CONSTRUCT Name=\"*Feature\" Instance=\"" + name + "\">";
        Line();
        DisplayName(2, name + " " + kMarkedUpTexts[f % 6]);
        // The default names option 0, which exists only if the feature has options.
        if (shape_.optionsPerFeature > 0) {
            Attribute(2, "*DefaultOption", OptionName(0));
        }
        for (int a = 0; a < shape_.attributesPerFeature; ++a) {
            Attribute(2, Numbered("*FeatureAttr", a), Value());
        }
        for (int o = 0; o < shape_.optionsPerFeature; ++o) {
            Indent(2);
            out_ += "<CONSTRUCT Name=\"*Option\" Instance=\"" + OptionName(o) + "\">";
            Line();
            DisplayName(3, std::string(kWords[o % 12]) + " " + std::to_string(o));
            for (int a = 0; a < shape_.attributesPerOption; ++a) {
                Attribute(3, Numbered("*Attr", a), Value());
            }
            Indent(2);
            out_ += "</CONSTRUCT>";
            Line();
        }
        Indent(1);
        out_ += "</CONSTRUCT>";
        Line();
    }

    // Rules that name features and options in constructs of their own; readers must skip them.
    void Constraints() {
        Indent(1);
        out_ += "<Constraints>";
        Line();
        for (int c = 0; c < shape_.constraints; ++c) {
            // Without features the draw is skipped, since Next(0) would divide by zero, and the
            // rule names feature 0, which the text then does not contain. The option is drawn from
            // 0 to 7 whatever optionsPerFeature is, so with the default 5 a rule can name an
            // option that no feature has.
            const int feature = shape_.features > 0 ? static_cast<int>(Next(shape_.features)) : 0;
            const std::string option = OptionName(static_cast<int>(Next(8)));
            Indent(2);
            out_ += "<Constraint Feature=\"" + FeatureName(feature) + "\" Option=\"" + option + "\">";
            Line();
            Indent(3);
            out_ += "<CONSTRUCT Name=\"*Option\" Instance=\"Constrained" + std::to_string(c) + "\">";
            out_ += "<GDL_ATTRIBUTE Name=\"*Rule\">" + FeatureName(feature) + "." + option + "</GDL_ATTRIBUTE>";
            out_ += "</CONSTRUCT>";
            Line();
            Indent(2);
            out_ += "</Constraint>";
            Line();
        }
        Indent(1);
        out_ += "</Constraints>";
        Line();
    }

    // Held by reference, so the shape must outlive the Writer; GenerateSnapshot uses its Writer
    // within a single expression.
    const SnapshotShape& shape_;
    std::mt19937 random_;
    std::string out_;
    int valueCount_ = 0;
    int namedCount_ = 0;
};

}  // namespace

std::string GenerateSnapshot(const SnapshotShape& shape) { return Writer(shape).Build(); }

SnapshotShape ShapeForSize(std::size_t bytes, std::uint32_t seed) {
    SnapshotShape shape;
    shape.seed = seed;
    shape.features = 10;
    const std::size_t sample = GenerateSnapshot(shape).size();
    // The root attributes and constraints are spread over the ten features too, so large texts
    // tend to come out a little under the wanted size. If the sample took 50000 bytes, a feature
    // would count as 5000, and 1000000 bytes would give 200 features. A size below one feature
    // still gets one and so comes out larger than asked.
    const std::size_t perFeature = sample / 10;
    shape.features = static_cast<int>(bytes / (perFeature == 0 ? 1 : perFeature));
    if (shape.features < 1) {
        shape.features = 1;
    }
    return shape;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    // The first call, without a buffer, only returns the number of UTF-16 units needed; the second
    // fills the string. The explicit length means no terminator is counted, so the result has
    // exactly the text's units. A count of 0 or less yields an empty string.
    const int count = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::u16string wide(static_cast<size_t>(count > 0 ? count : 0), u'\0');
    if (count > 0) {
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), count);
    }
    return wide;
}

}  // namespace testsupport
