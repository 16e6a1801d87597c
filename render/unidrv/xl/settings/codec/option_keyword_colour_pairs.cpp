/*
 * Translates the colour settings that touch the public DEVMODE. A private choice is looked up in
 * its table row and stored in the private record; for a module of the ACT family its number then
 * selects a linked keyword, which goes through the same public setter that callers can use
 * directly. The public setters write dmICMMethod or dmICMIntent, and with a snapshot they may then
 * replace the result by the model's default option.
 */
#include "settings/codec/option_keyword_colour_pairs.h"

#include <iterator>
#include <optional>

#include "settings/files/module_variant.h"
#include "settings/codec/option_keyword_model_default.h"
#include "settings/codec/option_keyword_tables.h"
#include "settings/codec/option_keyword_translators.h"
#include "settings/devmode/private_devmode.h"

namespace {

// For the ACT family the private choice also decides the public ICM field; index = private value.
constexpr const char* kIntentOfPreference[] = {"Colorimetric", "Contrast", "Saturation"};
// "AUTO" (0) links to "SYSTEM", which gives dmICMMethod 2; "ICC_TEST" (1) links to "OFF", which
// gives 1.
constexpr const char* kMethodOfAdvancedOptions[] = {"SYSTEM", "OFF"};

template <std::size_t N>
const char* LinkedKeyword(const char* const (&links)[N], DWORD value)
{
    // The bound comes from the array itself. A private value without a link, such as 2 with the
    // two methods, gives null, and the caller then leaves the public field alone.
    return value < N ? links[value] : nullptr;
}

// Sets `field` from the pair's choices, or by its rule for an unknown keyword.
void SetPublicField(const PublicChoicePair& pair, const char* keyword, DWORD& field)
{
    if (const std::optional<DWORD> value = FindChoiceValue(pair.choices, pair.compare, keyword)) {
        field = *value;
    } else if (pair.unknown == UnknownKeyword::SetValue) {
        // Under any other rule an unmatched keyword leaves the field as it was.
        field = pair.unknownValue;
    }
}

// A private choice pair whose match may also set a public field for the ACT family.
void SetLinkedChoice(ChoicePairId id, const char* keyword, DEVMODEW* publicDevmode, PrivateDevmode* record,
                     const char* (*linked)(DWORD), void (*setPublic)(const char*, DEVMODEW*, GdlSnapshot*))
{
    // Only the record and the keyword are required. A null publicDevmode is allowed: the private
    // choice is still stored, and the public setter returns at once.
    if (record == nullptr || keyword == nullptr) {
        return;
    }
    const ChoicePair& pair = GetChoicePair(id);
    const std::optional<DWORD> value = FindChoiceValue(pair.choices, pair.compare, keyword);
    if (!value) {
        return;  // unknown keywords leave both sides alone
    }
    // Stored before the family test, because modules outside the ACT family need the private
    // choice too.
    WritePairField(*record, pair.field, *value);
    if (IsModuleFamilyACT()) {
        if (const char* publicKeyword = linked(*value)) {
            // The null snapshot turns off the model default, so the linked keyword alone decides
            // the public field.
            setPublic(publicKeyword, publicDevmode, nullptr);
        }
    }
}

}  // namespace

void GetJobColorPreferenceKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(ChoicePairId::JobColorPreference, buffer, record);
}

void SetJobColorPreferenceFromKeyword(const char* keyword, DEVMODEW* publicDevmode, PrivateDevmode* record)
{
    // The lambda captures nothing and so converts to the plain function pointer SetLinkedChoice
    // takes. For "VIVID" the stored value is 2, the link is "Saturation" and dmICMIntent becomes
    // 1.
    SetLinkedChoice(
        ChoicePairId::JobColorPreference, keyword, publicDevmode, record,
        [](DWORD value) { return LinkedKeyword(kIntentOfPreference, value); }, SetJobColorMatchingTypeFromKeyword);
}

void GetJobAdvancedColorOptionsKeyword(char* buffer, const PrivateDevmode* record)
{
    ChoiceTextSide(ChoicePairId::JobAdvancedColorOptions, buffer, record);
}

void SetJobAdvancedColorOptionsFromKeyword(const char* keyword, DEVMODEW* publicDevmode, PrivateDevmode* record)
{
    SetLinkedChoice(
        ChoicePairId::JobAdvancedColorOptions, keyword, publicDevmode, record,
        [](DWORD value) { return LinkedKeyword(kMethodOfAdvancedOptions, value); }, SetJobColorMatchingFromKeyword);
}

void SetJobColorMatchingFromKeyword(const char* keyword, DEVMODEW* publicDevmode, GdlSnapshot* snapshot)
{
    if (keyword == nullptr || publicDevmode == nullptr) {
        return;
    }
    const PublicChoicePair& pair = JobColorMatchingPair();
    // Done before the model is asked, so the field still holds the requested choice when no
    // default option can be had.
    SetPublicField(pair, keyword, publicDevmode->dmICMMethod);
    char fallback[kOptionKeywordBufferSize] = {};
    if (GetModelDefaultForMissingOption(snapshot, pair.feature, keyword, fallback)) {
        // Runs at most one level deep: the null snapshot makes the next lookup return false. The
        // default goes through the same matching and unknown-keyword rule as the first keyword.
        SetJobColorMatchingFromKeyword(fallback, publicDevmode, nullptr);
    }
}

void SetJobColorMatchingTypeFromKeyword(const char* keyword, DEVMODEW* publicDevmode, GdlSnapshot* snapshot)
{
    if (keyword == nullptr || publicDevmode == nullptr) {
        return;
    }
    const PublicChoicePair& pair = JobColorMatchingTypePair();
    SetPublicField(pair, keyword, publicDevmode->dmICMIntent);
    char fallback[kOptionKeywordBufferSize] = {};
    // Same two steps as for the method: the requested intent is set first, then overwritten if the
    // model has the feature but lacks the option.
    if (GetModelDefaultForMissingOption(snapshot, pair.feature, keyword, fallback)) {
        SetJobColorMatchingTypeFromKeyword(fallback, publicDevmode, nullptr);
    }
}
