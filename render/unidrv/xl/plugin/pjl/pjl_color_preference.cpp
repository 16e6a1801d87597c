// LCTPREFERENCE: which colour rendering the printer prefers for the job.
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "plugin/predicates/colour_predicates.h"
#include "plugin/pjl/pjl_colour_writers.h"
#include "plugin/pjl/pjl_writer.h"
#include "common/text/wide_field.h"
#include "settings/devmode/private_devmode.h"

namespace {

// Profiles that stand for the standard colour space rather than one of the user's own.
constexpr const char16_t* kStandardProfileTexts[] = {u"IEC61966", u"sRGB", u"sRGB Color Space Profile.icm"};

constexpr DWORD kIccFileNameChars = 260;

// A profile of the user's own: neither a standard one nor one of the model's ICC files.
bool IsCustomProfile(const PjlWriter& writer, const std::u16string& profile)
{
    if (profile.empty()) {
        return false;
    }
    for (const char16_t* text : kStandardProfileTexts) {
        if (profile.find(text) != std::u16string::npos) {
            return false;
        }
    }
    if (writer.snapshot == nullptr) {
        return true;
    }
    const LONG count = writer.snapshot->GetIccFileCount();
    for (LONG i = 0; i < count; ++i) {
        WCHAR file[kIccFileNameChars] = {};
        if (FAILED(writer.snapshot->GetIccFile(i, file, kIccFileNameChars))) {
            continue;
        }
        const std::u16string name = WideFieldText(file);
        // An entry without a name names no file: it cannot make every profile the model's own.
        if (!name.empty() && profile.find(name) != std::u16string::npos) {
            return false;
        }
    }
    return true;
}

const char* ColorPreferenceKeyword(const PjlWriter& writer, const WCHAR* colorProfileName)
{
    const PrivateDevmode& pdm = *writer.pdm;
    if (HasJobColorOutput(writer.pdevobj, writer.adapter, writer.snapshot) && IsInkBlackJob(writer)) {
        return "IMAGE";
    }
    if (writer.HasFeature("JobAdvancedColorOptions") && pdm.JobAdvancedColorOptions == 1) {
        return "CUSTOM";
    }
    if (!writer.HasFeature("JobColorPreference")) {
        return nullptr;
    }
    if (IsCustomProfile(writer, WideFieldText(colorProfileName, kColorProfileNameChars))) {
        return "CUSTOM";
    }
    return pdm.JobColorPreference == 1 ? "IMAGE" : pdm.JobColorPreference == 2 ? "GRAPHIC" : "OBJECT";
}

}  // namespace

void WritePjlColorPreference(const PjlWriter& writer, const WCHAR* colorProfileName)
{
    try {
        const char* keyword = ColorPreferenceKeyword(writer, colorProfileName);
        if (keyword != nullptr) {
            writer.Write("@PJL SET LCTPREFERENCE=%s\n", keyword);
        }
    } catch (...) {
    }
}
