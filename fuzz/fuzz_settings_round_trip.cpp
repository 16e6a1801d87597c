// The settings document's round trip: a private DEVMODE whose fields the input chooses, brought
// into range by the merge validation, and option selections of the second sample printer that the
// input chooses, exported under one of the four roots and imported back into the same settings.
//
// What must hold: the export's own document imports, and changes nothing but what the notes below
// list; a second round trip is an exact fixed point (the same DEVMODE bytes, selections and
// document text).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "driver/core_helper.h"
#include "run/device_setup.h"
#include "descriptions/devmode_fields.h"
#include "fuzz_support.h"
#include "private_field_input.h"
#include "settings/devmode/held_job_mode.h"
#include "settings/devmode/private_devmode.h"
#include "settings/devmode/private_devmode_defaults.h"
#include "settings/devmode/private_devmode_validation.h"
#include "settings/document/settings_document_run.h"
#include "settings_tool/settings_core_context.h"
#include "descriptions/utf_text.h"

namespace {

constexpr const char* kSnapshot = "/samples/snapshot/quendal_ql7600cdn.gdl";

struct Printer {
    std::unique_ptr<host::SettingsCoreContext> context;
    std::map<std::string, std::string> selections;  // as the printer starts
    std::vector<std::pair<std::string, std::vector<std::string>>> features;
    DEVMODEW publicDevmode{};
    PrivateDevmode record{};
};

Printer& SamplePrinter()
{
    static Printer* printer = [] {
        auto made = new Printer;
        const std::string snapshot = std::string(PARVEX_SOURCE_DIR) + kSnapshot;
        made->context = std::make_unique<host::SettingsCoreContext>(
            snapshot, std::map<std::string, std::string>{{"PaperSize", "A4"}, {"JobDuplexSupport", "AUTO"}}, nullptr);
        made->selections = made->context->helper().Selections();
        for (const auto& [feature, options] : host::ReadSnapshotFeatures(snapshot).features) {
            std::vector<std::string> names;
            for (const host::SnapshotOption& option : options) {
                names.push_back(option.name);
            }
            made->features.emplace_back(feature, std::move(names));
        }
        made->publicDevmode = host::DefaultPublicDevmode(static_cast<WORD>(sizeof(PrivateDevmode)));
        WritePrivateDevmodeDefaults(&made->publicDevmode, made->record);
        return made;
    }();
    return *printer;
}

constexpr SettingsRoot kRoots[] = {SettingsRoot::Document, SettingsRoot::Printer, SettingsRoot::LayoutDuplex,
                                   SettingsRoot::Quality};

struct Settings {
    DEVMODEW publicDevmode{};
    std::unique_ptr<PrivateDevmode> record = std::make_unique<PrivateDevmode>();
    std::map<std::string, std::string> selections;

    Settings() = default;
    Settings(const Settings& other)
        : publicDevmode(other.publicDevmode),
          record(std::make_unique<PrivateDevmode>(*other.record)),
          selections(other.selections)
    {
    }
};

// The name of the private field at a byte offset, for the report of a difference.
std::string FieldAt(std::size_t offset)
{
    const host::DevmodeField* best = nullptr;
    for (const host::DevmodeField& field : host::PrivateDevmodeFields()) {
        if (field.offset <= offset && (best == nullptr || field.offset > best->offset)) {
            best = &field;
        }
    }
    return best != nullptr ? best->name : "header or padding";
}

constexpr std::size_t kWatermarkPagesLock = 80;  // the FeatureId of WatermarkPages

// What a round trip into the same settings may change, and why: the notes. `always`: also on the
// second trip, which is otherwise an exact fixed point.
struct Note {
    std::size_t offset;
    std::size_t size;
    bool always;
    const char* why;
    BYTE bits = 0xFF;  // the bits of each byte that may change
};
const Note kNotes[] = {
    {offsetof(PrivateDevmode, PrintAndHoldUserName), sizeof(PrivateDevmode{}.PrintAndHoldUserName), false,
     "never exported; an empty value leaves the field"},
    {offsetof(PrivateDevmode, Watermark1), sizeof(WatermarkRecord), false,
     "a watermark name element clears the whole record before it loads the named one from the stores, so a record "
     "that no store holds comes back empty"},
    {offsetof(PrivateDevmode, Watermark2), sizeof(WatermarkRecord), false, "as Watermark1"},
    {offsetof(PrivateDevmode, PageLayoutFlags), 1, false,
     "the import sets exactly one of the normal and n-up layout bits, whatever the record held"},
    {offsetof(PrivateDevmode, GlobalLocks) + kWatermarkPagesLock / 8, 1, false,
     "a lock-aware import brings the watermark pages' lock in line with the watermark switch's: never locked beyond it",
     static_cast<BYTE>(0x80 >> (kWatermarkPagesLock % 8))},
    {offsetof(PrivateDevmode, LocalLocks) + kWatermarkPagesLock / 8, 1, false, "as GlobalLocks",
     static_cast<BYTE>(0x80 >> (kWatermarkPagesLock % 8))},
    {offsetof(PrivateDevmode, NUpPagesPerSheetSetting), 1, true,
     "the count is written from the n-up selection (one page per sheet as \"2\") and read back into the field, while "
     "the normal layout selects one page per sheet again: the field settles on the third trip"},
};

// Selections that the import brings in line with the other settings it carries: the duplex type
// with duplex support, one page layout of normal, n-up, booklet, poster and mirror (a poster of one
// tile written as the smallest poster, 2X2), the quality presets with the quality settings, and a
// printer that cannot be a fax and a fax only at once.
const char* const kNotedSelections[] = {
    "Duplex", "PagePoster", "PagePosterEnabled", "Mirror", "JobBindAllDocuments", "JobNUpAllDocumentsContiguously",
    "JobPQPresets", "Fax", "FaxOnly",
};

bool Noted(std::size_t offset, BYTE before, BYTE after, bool firstTrip)
{
    for (const Note& note : kNotes) {
        if (offset >= note.offset && offset < note.offset + note.size && (firstTrip || note.always) &&
            ((before ^ after) & ~note.bits) == 0) {
            return true;
        }
    }
    return false;
}

// A record whose held-job mode holds hold bits in a mode the job code does not hold (two of them,
// or one beside another bit): the validation turns the held-job switch off, as the job prints
// unheld, and the import then clears the hold bits, as every change of the held-job settings does.
// (The validation brings the switch and the hold type in line with every mode the job code holds.)
bool HoldDisagrees(const PrivateDevmode& record)
{
    return record.PrintAndHoldEnable == 0 && (record.PrintAndHoldMode & kHeldJobModeBits) != 0;
}

// A confidential held job must carry a PIN that releases it: the import keeps a stored PIN the
// printer takes and gives the job the printer's default PIN otherwise (an empty stored PIN
// included), so its PIN may change on the first trip.
bool MayGetAPin(const PrivateDevmode& record) { return record.PrintAndHoldMode == kPrintAndHoldConfidential; }

bool InPin(std::size_t offset)
{
    return offset >= offsetof(PrivateDevmode, Pin) && offset < offsetof(PrivateDevmode, Pin) + sizeof(PrivateDevmode{}.Pin);
}

bool InHeldJobFields(std::size_t offset)
{
    return (offset >= offsetof(PrivateDevmode, PrintAndHoldMode) &&
            offset < offsetof(PrivateDevmode, PrintAndHoldMode) + sizeof(DWORD)) ||
           InPin(offset);
}

// Text fields compare as texts: what follows the terminator is no part of them. A text XML cannot
// carry is exported without a value and kept by the import, like any other. Marks the field's
// bytes as compared.
bool SameTexts(const PrivateDevmode& before, const PrivateDevmode& after, bool firstTrip, bool holdDisagrees,
               bool pinMayChange, std::vector<bool>& compared)
{
    bool same = true;
    for (const host::DevmodeField& field : host::PrivateDevmodeFields()) {
        if (field.spec.kind != host::FieldKind::WideText) {
            continue;
        }
        const auto* a = reinterpret_cast<const WCHAR*>(reinterpret_cast<const BYTE*>(&before) + field.offset);
        const auto* b = reinterpret_cast<const WCHAR*>(reinterpret_cast<const BYTE*>(&after) + field.offset);
        const std::u16string textBefore(a, std::find(a, a + field.spec.capacity, WCHAR{0}));
        const std::u16string textAfter(b, std::find(b, b + field.spec.capacity, WCHAR{0}));
        if (textBefore != textAfter && !Noted(field.offset, 0, 1, firstTrip) &&
            !(holdDisagrees && InHeldJobFields(field.offset)) && !(pinMayChange && InPin(field.offset))) {
            std::fprintf(stderr, "text %s: \"%s\" became \"%s\"\n", field.name, host::ToUtf8(textBefore).c_str(),
                         host::ToUtf8(textAfter).c_str());
            same = false;
        }
        std::fill(compared.begin() + field.offset, compared.begin() + field.offset + field.spec.capacity * sizeof(WCHAR),
                  true);
    }
    return same;
}

bool NotedSelection(const std::string& feature)
{
    for (const char* noted : kNotedSelections) {
        if (feature == noted) {
            return true;
        }
    }
    return false;
}

// Exports the settings and imports the document back into them; the document text.
std::u16string RoundTrip(SettingsDocumentRun run, Printer& printer, Settings& settings, BOOL lockAware)
{
    run.publicDevmode = &settings.publicDevmode;
    run.privateDevmode = settings.record.get();
    printer.context->helper().SetSelections(settings.selections);
    std::u16string text;
    const SettingsDocumentResult exported = ExportSettingsDocument(run, text);
    fuzz::Check(SUCCEEDED(exported.status));
    if (std::getenv("FUZZ_VERBOSE") != nullptr) {
        std::fprintf(stderr, "exported:\n%s\n", host::ToUtf8(text).c_str());
    }
    const SettingsDocumentResult imported = ImportSettingsDocument(run, text, lockAware);
    if (FAILED(imported.status) || !imported.refused.empty()) {
        std::fprintf(stderr, "the export's own document was refused: %s\n", imported.error.c_str());
        for (const std::string& refused : imported.refused) {
            std::fprintf(stderr, "  refused: %s\n", refused.c_str());
        }
        fuzz::Check(false);
    }
    settings.selections = printer.context->helper().Selections();
    return text;
}

void CheckSame(const Settings& before, const Settings& after, bool firstTrip)
{
    const bool holdDisagrees = firstTrip && HoldDisagrees(*before.record);
    const bool pinMayChange = firstTrip && MayGetAPin(*before.record);
    const auto* a = reinterpret_cast<const BYTE*>(before.record.get());
    const auto* b = reinterpret_cast<const BYTE*>(after.record.get());
    std::vector<bool> compared(sizeof(PrivateDevmode), false);
    bool same = SameTexts(*before.record, *after.record, firstTrip, holdDisagrees, pinMayChange, compared);
    for (std::size_t i = 0; i < sizeof(PrivateDevmode); ++i) {
        if (a[i] != b[i] && !compared[i] && !Noted(i, a[i], b[i], firstTrip) && !(holdDisagrees && InHeldJobFields(i)) &&
            !(pinMayChange && InPin(i))) {
            std::fprintf(stderr, "private byte %zu (%s): %u became %u\n", i, FieldAt(i).c_str(), a[i], b[i]);
            same = false;
        }
    }
    if (std::memcmp(&before.publicDevmode, &after.publicDevmode, sizeof(DEVMODEW)) != 0) {
        std::fprintf(stderr, "the public DEVMODE changed\n");
        same = false;
    }
    for (const auto& [feature, option] : before.selections) {
        const auto found = after.selections.find(feature);
        if ((found == after.selections.end() || found->second != option) && !(firstTrip && NotedSelection(feature))) {
            std::fprintf(stderr, "selection %s: %s became %s\n", feature.c_str(), option.c_str(),
                         found == after.selections.end() ? "(none)" : found->second.c_str());
            same = false;
        }
    }
    fuzz::Check(same && before.selections.size() == after.selections.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 14)) {
        return 0;
    }
    fuzz::ResetStandIn();
    FuzzedDataProvider input(data, size);
    Printer& printer = SamplePrinter();

    SettingsDocumentRun run;
    const std::uint8_t how = input.ConsumeIntegral<std::uint8_t>();
    run.root = kRoots[how & 3];
    run.coreHelper = printer.context.get();
    run.lockStatesFromDevmode = (how & 4) != 0 ? 1 : 0;
    run.flags = (how & 8) != 0 ? 1 : 0;
    const BOOL lockAware = (how & 16) != 0 ? TRUE : FALSE;

    Settings settings;
    settings.publicDevmode = printer.publicDevmode;
    *settings.record = printer.record;
    settings.selections = printer.selections;
    const int fields = input.ConsumeIntegralInRange<int>(0, 24);
    for (int i = 0; i < fields && input.remaining_bytes() > 0; ++i) {
        fuzz::SetPrivateField(input, *settings.record);
    }
    ValidatePrivateDevmode(settings.record.get(), &settings.publicDevmode);
    const int choices = input.ConsumeIntegralInRange<int>(0, 8);
    for (int i = 0; i < choices && input.remaining_bytes() > 0; ++i) {
        const auto& [feature, options] =
            printer.features[input.ConsumeIntegralInRange<std::size_t>(0, printer.features.size() - 1)];
        if (!options.empty()) {
            settings.selections[feature] = options[input.ConsumeIntegralInRange<std::size_t>(0, options.size() - 1)];
        }
    }

    Settings once(settings);
    RoundTrip(run, printer, once, lockAware);
    CheckSame(settings, once, true);

    Settings twice(once);
    const std::u16string first = RoundTrip(run, printer, twice, lockAware);
    CheckSame(once, twice, false);
    Settings thrice(twice);
    const std::u16string second = RoundTrip(run, printer, thrice, lockAware);
    fuzz::Check(first == second);
    return 0;
}
