/*
 * Translates between the public DEVMODE members and the selected options of the snapshot's
 * features, in both directions. SelectFromDevmode looks for the option that matches each member
 * and changes the selections in place; WriteChangedSelections compares two sets of selections and
 * writes back the members whose feature changed, with their dmFields bits. Both use the same
 * keyword tables for duplex, collation and paper source, so an entry added there works both ways.
 * A value or option without a match leaves the target as it was.
 */
#include "driver/public_selections.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

#include "descriptions/utf_text.h"

namespace host {

namespace {

// Null means the snapshot lacks the feature, as distinct from a feature with an empty option list.
// The pointer leads into the snapshot, which must outlive it.
const std::vector<SnapshotOption>* OptionsOf(const SnapshotFeatures& snapshot, const char* feature)
{
    const auto found = snapshot.features.find(feature);
    return found != snapshot.features.end() ? &found->second : nullptr;
}

const SnapshotOption* FindOption(const SnapshotFeatures& snapshot, const char* feature,
                                 const std::function<bool(const SnapshotOption&)>& wanted)
{
    const std::vector<SnapshotOption>* options = OptionsOf(snapshot, feature);
    if (options == nullptr) {
        return nullptr;
    }
    // The first match in snapshot order wins when several options qualify.
    const auto found = std::find_if(options->begin(), options->end(), wanted);
    return found != options->end() ? &*found : nullptr;
}

const SnapshotOption* FindOption(const SnapshotFeatures& snapshot, const char* feature, const std::string& name)
{
    return FindOption(snapshot, feature, [&](const SnapshotOption& option) { return option.name == name; });
}

// Accepts the text only if the number reaches its end: "600" consumes 3 of 3 characters and gives
// 600, while "600dpi" consumes 3 of 6 and gives nothing.
std::optional<long> NumberAttribute(const SnapshotOption& option, const char* name)
{
    const auto found = option.attributes.find(name);
    long value = 0;
    int used = 0;
    if (found == option.attributes.end() || std::sscanf(found->second.c_str(), "%ld%n", &value, &used) != 1 ||
        static_cast<std::size_t>(used) != found->second.size()) {
        return std::nullopt;
    }
    return value;
}

// The option's dots per inch: "*DPIX" and "*DPIY", or "*DPI" as PAIR(x, y).
std::optional<std::pair<long, long>> DotsPerInch(const SnapshotOption& option)
{
    const std::optional<long> x = NumberAttribute(option, "*DPIX");
    const std::optional<long> y = NumberAttribute(option, "*DPIY");
    if (x && y) {
        return std::make_pair(*x, *y);
    }
    const auto pair = option.attributes.find("*DPI");
    long px = 0;
    long py = 0;
    char end = 0;
    // The final %c reads the closing bracket, so "PAIR(600, 300)" converts three items and gives
    // 600 by 300. Without the bracket only two convert and the text is refused. Blanks in the
    // format match any amount of white space, including none.
    if (pair != option.attributes.end() &&
        std::sscanf(pair->second.c_str(), " PAIR ( %ld , %ld %c", &px, &py, &end) == 3 && end == ')') {
        return std::make_pair(px, py);
    }
    return std::nullopt;
}

// Tenths of a millimetre of a length in 1/1200 inch.
long TenthsMm(long units1200) { return (units1200 * 254 + 600) / 1200; }

// The printer's form of the paper's number; null when it has none.
const PrinterForm* FormOf(const SnapshotOption& option, const std::vector<PrinterForm>& forms)
{
    if (const std::optional<long> number = NumberAttribute(option, "*DMPAPERValue")) {
        for (const PrinterForm& form : forms) {
            // A form with paper number 0 is skipped, so an option whose own number is 0 cannot
            // match it.
            if (form.paperSize != 0 && form.paperSize == *number) {
                return &form;
            }
        }
    }
    return nullptr;
}

// The paper's size in tenths of a millimetre: the printer's form of its number, else the option's page size.
std::optional<std::pair<long, long>> PaperSizeOf(const SnapshotOption& option, const std::vector<PrinterForm>& forms)
{
    if (const PrinterForm* form = FormOf(option, forms)) {
        return std::make_pair(static_cast<long>(form->width), static_cast<long>(form->length));
    }
    const std::optional<long> width = NumberAttribute(option, "*PageWidth");
    const std::optional<long> height = NumberAttribute(option, "*PageHeight");
    if (width && height) {
        // The conversion rounds to the nearest tenth: a width of 9921 units gives (9921 * 254 +
        // 600) / 1200 = 2100, or 210 mm.
        return std::make_pair(TenthsMm(*width), TenthsMm(*height));
    }
    return std::nullopt;
}

// A null option keeps the previous selection, so callers can pass the result of a search without
// testing it.
void Select(Selections& selections, const char* feature, const SnapshotOption* option)
{
    if (option != nullptr) {
        selections[feature] = option->name;
    }
}

// Tests the start of the name only: "LANDSCAPE_CC90" qualifies, "LANDSCAPE" without the underscore
// does not.
bool IsLandscape(const std::string& option) { return option.rfind("LANDSCAPE_", 0) == 0; }

// The options of the duplex and collation features, by the field's value.
constexpr std::pair<short, const char*> kDuplexOptions[] = {
    {DMDUP_SIMPLEX, "NONE"}, {DMDUP_VERTICAL, "VERTICAL"}, {DMDUP_HORIZONTAL, "HORIZONTAL"}};
constexpr std::pair<short, const char*> kCollateOptions[] = {{DMCOLLATE_FALSE, "OFF"}, {DMCOLLATE_TRUE, "ON"}};
// The paper sources by their dmDefaultSource numbers, as the plug-in reads the two: 15 is the
// source of the form, 7 the printer's own choice, 256 and above the printer's own trays.
constexpr std::pair<short, const char*> kInputBinOptions[] = {
    {DMBIN_FORMSOURCE, "FORMSOURCE"}, {7, "USEPRINTER"},     {1, "QndTray1"},        {2, "QndTray2"},
    {3, "QndTray3"},                  {257, "QndTray4"},     {258, "QndTray5"},      {259, "QndTray6"},
    {260, "QndTray7"},                {14, "QndMultipurpose"}, {4, "MANUAL"},        {6, "QndManualEnv"},
    {5, "QndEnvelope"},               {261, "QndContinuous"}};

// Null for a value outside the table, on which the caller leaves the feature alone. For the paper
// sources, 257 gives "QndTray4" while 256 has no entry.
template <std::size_t N>
const char* OptionFor(const std::pair<short, const char*> (&table)[N], short value)
{
    for (const auto& [field, option] : table) {
        if (field == value) {
            return option;
        }
    }
    return nullptr;
}

// The reverse of OptionFor: "QndTray4" gives 257. The comparison is by text, since one side is a
// std::string.
template <std::size_t N>
std::optional<short> FieldFor(const std::pair<short, const char*> (&table)[N], const std::string& option)
{
    for (const auto& [field, name] : table) {
        if (option == name) {
            return field;
        }
    }
    return std::nullopt;
}

// The name of the paper's form: the printer's form of its number, else the option's own name;
// empty when it has neither.
std::u16string FormNameOf(const SnapshotOption& option, const std::vector<PrinterForm>& forms)
{
    if (const PrinterForm* form = FormOf(option, forms)) {
        return form->name;
    }
    const auto name = option.attributes.find("*Name");
    return name != option.attributes.end() ? ToUtf16(name->second) : std::u16string();
}

// A feature without a selection reads as an empty string, so callers need no separate test for a
// missing entry.
std::string Selected(const Selections& selections, const char* feature)
{
    const auto found = selections.find(feature);
    return found != selections.end() ? found->second : std::string();
}

}  // namespace

// Members are read without regard to dmFields, except for the vertical resolution, so the caller
// should pass a DEVMODE with its members filled in. A zero dmOrientation selects portrait and a
// zero dmCollate selects "OFF", while a zero paper number, quality or duplex value selects
// nothing.
void SelectFromDevmode(const DEVMODEW& dm, const SnapshotFeatures& snapshot, Selections& selections)
{
    // Orientation: without the feature in the snapshot, the standard keywords.
    const bool hasOrientation = OptionsOf(snapshot, "Orientation") != nullptr;
    if (dm.dmOrientation != DMORIENT_LANDSCAPE) {
        if (!hasOrientation || FindOption(snapshot, "Orientation", "PORTRAIT") != nullptr) {
            selections["Orientation"] = "PORTRAIT";
        }
    } else if (!IsLandscape(Selected(selections, "Orientation"))) {
        // Reached only when no landscape option is selected yet. One already chosen, such as
        // "LANDSCAPE_CC270", is kept, because the DEVMODE says landscape but not which way to
        // turn.
        if (!hasOrientation || FindOption(snapshot, "Orientation", "LANDSCAPE_CC90") != nullptr) {
            selections["Orientation"] = "LANDSCAPE_CC90";
        } else {
            // The feature lacks the usual keyword, so its first landscape option is taken; if
            // there is none, the selection stays.
            Select(selections, "Orientation", FindOption(snapshot, "Orientation", [](const SnapshotOption& option) {
                       return IsLandscape(option.name);
                   }));
        }
    }

    // The paper number takes precedence over the dimensions. An option without a readable number
    // never equals it, since an empty optional differs from every value.
    const SnapshotOption* paper = FindOption(snapshot, "PaperSize", [&](const SnapshotOption& option) {
        return dm.dmPaperSize != 0 && NumberAttribute(option, "*DMPAPERValue") == dm.dmPaperSize;
    });
    // The size is tried only when the number found nothing and both dimensions are positive. It
    // must match exactly after rounding to tenths of a millimetre: 2100 by 2970 finds a page of
    // 9921 by 14031 units.
    if (paper == nullptr && dm.dmPaperWidth > 0 && dm.dmPaperLength > 0) {
        paper = FindOption(snapshot, "PaperSize", [&](const SnapshotOption& option) {
            const std::optional<long> width = NumberAttribute(option, "*PageWidth");
            const std::optional<long> height = NumberAttribute(option, "*PageHeight");
            return width && height && TenthsMm(*width) == dm.dmPaperWidth && TenthsMm(*height) == dm.dmPaperLength;
        });
    }
    Select(selections, "PaperSize", paper);

    if (dm.dmPrintQuality > 0) {  // a DMRES_ value names no dots per inch
        const long x = dm.dmPrintQuality;
        // Without a flagged, positive vertical value the resolution is taken as square: a quality
        // of 600 alone looks for 600 by 600.
        const long y = (dm.dmFields & DM_YRESOLUTION) != 0 && dm.dmYResolution > 0 ? dm.dmYResolution : x;
        Select(selections, "Resolution", FindOption(snapshot, "Resolution", [&](const SnapshotOption& option) {
                   return DotsPerInch(option) == std::make_pair(x, y);
               }));
        // The enhanced resolution follows its base resolution, as the plug-in keeps them when it prints.
        const std::string resolution = Selected(selections, "Resolution");
        // Compares with the resolution as it stands after the selection above: the new one, or the
        // earlier one if no option matched.
        const auto basedOnResolution = [&](const SnapshotOption& option) {
            const auto base = option.attributes.find("*BaseResolution");
            return base != option.attributes.end() && base->second == resolution;
        };
        const SnapshotOption* enhanced =
            FindOption(snapshot, "JobEnhancedPageResolution", Selected(selections, "JobEnhancedPageResolution"));
        // An enhanced resolution already based on the current resolution is kept. Otherwise the
        // first one with that base replaces it, and if none has it the old selection remains.
        if (!resolution.empty() && (enhanced == nullptr || !basedOnResolution(*enhanced))) {
            Select(selections, "JobEnhancedPageResolution",
                   FindOption(snapshot, "JobEnhancedPageResolution", basedOnResolution));
        }
    }

    // A dmDuplex value outside the table skips this whole block, including the two-sided switch.
    if (const char* duplex = OptionFor(kDuplexOptions, dm.dmDuplex)) {
        Select(selections, "Duplex", FindOption(snapshot, "Duplex", duplex));
        // The driver's own two-sided switch agrees with the DEVMODE, as the document's duplex rows
        // keep the two: a one-sided job does not ask for both sides, a two-sided one does.
        if (OptionsOf(snapshot, "Duplex") != nullptr) {
            // Read before it is changed, so a two-sided job keeps "MANUAL" and is not moved to
            // "AUTO"; only a selection that disagrees with the DEVMODE is replaced.
            const std::string support = Selected(selections, "JobDuplexSupport");
            const bool bothSides = support == "AUTO" || support == "MANUAL";
            if (dm.dmDuplex == DMDUP_SIMPLEX && bothSides) {
                Select(selections, "JobDuplexSupport", FindOption(snapshot, "JobDuplexSupport", "NONE"));
            } else if (dm.dmDuplex != DMDUP_SIMPLEX && !bothSides) {
                Select(selections, "JobDuplexSupport", FindOption(snapshot, "JobDuplexSupport", "AUTO"));
            }
        }
    }
    if (const char* collate = OptionFor(kCollateOptions, dm.dmCollate)) {
        Select(selections, "Collate", FindOption(snapshot, "Collate", collate));
    }
    if (const char* source = OptionFor(kInputBinOptions, dm.dmDefaultSource)) {
        Select(selections, "InputBin", FindOption(snapshot, "InputBin", source));
    }
}

// Members of unchanged features keep their values and flags, so settings the selections cannot
// express exactly survive. JobEnhancedPageResolution and JobDuplexSupport have no member here and
// are not written.
void WriteChangedSelections(const Selections& before, const Selections& after, const SnapshotFeatures& snapshot,
                            const std::vector<PrinterForm>& forms, DEVMODEW& dm)
{
    // Gives the new option only if the selection differs and the snapshot has that option; null
    // otherwise, which makes each block below skip its members.
    const auto changed = [&](const char* feature) -> const SnapshotOption* {
        const std::string now = Selected(after, feature);
        return now != Selected(before, feature) ? FindOption(snapshot, feature, now) : nullptr;
    };
    if (const SnapshotOption* option = changed("Orientation")) {
        // The direction of rotation is lost here, as every landscape option becomes the same
        // value.
        dm.dmOrientation = IsLandscape(option->name) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        dm.dmFields |= DM_ORIENTATION;
    }
    if (const SnapshotOption* option = changed("PaperSize")) {
        // Number and size are written independently, each with its own flags, so a paper that has
        // only one of them sets only that one.
        const std::optional<long> number = NumberAttribute(*option, "*DMPAPERValue");
        const std::optional<std::pair<long, long>> size = PaperSizeOf(*option, forms);
        if (number) {
            dm.dmPaperSize = static_cast<short>(*number);
            dm.dmFields |= DM_PAPERSIZE;
        }
        if (size) {
            dm.dmPaperWidth = static_cast<short>(size->first);
            dm.dmPaperLength = static_cast<short>(size->second);
            dm.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
        }
        // The form's name goes with the paper: a name left from the old one would name another.
        const std::u16string form = FormNameOf(*option, forms).substr(0, std::size(dm.dmFormName) - 1);
        // Clearing the whole array removes the tail of a longer old name. The new name was cut to
        // one character less than the array, so a terminator always remains.
        std::fill(std::begin(dm.dmFormName), std::end(dm.dmFormName), WCHAR{0});
        std::copy(form.begin(), form.end(), dm.dmFormName);
        if (form.empty()) {
            dm.dmFields &= ~static_cast<DWORD>(DM_FORMNAME);
        } else {
            dm.dmFields |= DM_FORMNAME;
        }
    }
    if (const SnapshotOption* option = changed("Resolution")) {
        // An option without a readable resolution leaves both members and their flags untouched.
        if (const auto dpi = DotsPerInch(*option)) {
            dm.dmPrintQuality = static_cast<short>(dpi->first);
            dm.dmYResolution = static_cast<short>(dpi->second);
            dm.dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
        }
    }
    if (const SnapshotOption* option = changed("Duplex")) {
        // An option name outside the table has no public value, so the member stays as it is;
        // collation and paper source below follow the same rule.
        if (const auto duplex = FieldFor(kDuplexOptions, option->name)) {
            dm.dmDuplex = *duplex;
            dm.dmFields |= DM_DUPLEX;
        }
    }
    if (const SnapshotOption* option = changed("Collate")) {
        if (const auto collate = FieldFor(kCollateOptions, option->name)) {
            dm.dmCollate = *collate;
            dm.dmFields |= DM_COLLATE;
        }
    }
    if (const SnapshotOption* option = changed("InputBin")) {
        if (const auto source = FieldFor(kInputBinOptions, option->name)) {
            dm.dmDefaultSource = *source;
            dm.dmFields |= DM_DEFAULTSOURCE;
        }
    }
}

void WriteSelectionsToDevmode(const Selections& selections, const SnapshotFeatures& snapshot,
                              const std::vector<PrinterForm>& forms, DEVMODEW& dm)
{
    // Against an empty set of earlier selections every non-empty selection counts as changed, so
    // all of them are written. Members of features without a selection still keep their values.
    WriteChangedSelections({}, selections, snapshot, forms, dm);
}

}  // namespace host
