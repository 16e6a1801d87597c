// EnumFormsW and the form list's control API (standin/spooler_forms.h).
#include <cstring>

#include "spooler/builtin_forms.h"
#include "spooler/info_call.h"
#include <shared_mutex>

#include "spooler/spooler_state.h"
#include "win/errors.h"

namespace standin {

using namespace detail;

namespace {

// Builds the list from kBuiltInForms on the first call and hands out the same object from then on.
// The vector is never deleted, so the reference stays valid even while other statics are being
// destroyed at exit.
const std::vector<FormDefinition>& StandardForms()
{
    static const std::vector<FormDefinition>* forms = [] {
        auto* list = new std::vector<FormDefinition>();
        for (std::size_t i = 0; i < kBuiltInFormCount; ++i) {
            const BuiltInForm& form = kBuiltInForms[i];
            list->push_back(FormDefinition::Make(FORM_BUILTIN, form.name, form.width, form.height));
        }
        return list;
    }();
    return *forms;
}

// A list that was set wins even when it is empty; the built-in forms answer only while none has
// been set. The result may refer into the state, so use it only while the state's lock is held.
const std::vector<FormDefinition>& CurrentForms(SpoolerState& state)
{
    return state.extras.forms ? *state.extras.forms : StandardForms();
}

}  // namespace

// The imageable area spans the whole sheet: a width of 2000 and a height of 3000 give {0, 0, 2000,
// 3000}.
FormDefinition FormDefinition::Make(DWORD flags, std::u16string_view name, LONG width, LONG height)
{
    return {flags, std::u16string(name), {width, height}, {0, 0, width, height}};
}

std::vector<FormDefinition> StandardBuiltInForms() { return StandardForms(); }

// Returns a copy, made before the guard lets go of the lock.
std::vector<FormDefinition> Forms()
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    return CurrentForms(state);
}

void SetForms(std::vector<FormDefinition> forms)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    state.extras.forms = std::move(forms);
}

void AddForm(FormDefinition form)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    // The first addition starts from a copy of the built-in forms, so it extends them instead of
    // hiding them. After SetForms with an empty list, it goes onto that empty list.
    if (!state.extras.forms) {
        state.extras.forms = StandardForms();
    }
    state.extras.forms->push_back(std::move(form));
}

void SetEnumFormsFailure(DWORD error)
{
    auto& state = Spooler();
    std::lock_guard guard(state.lock);
    state.extras.enumFormsFailure = error;
}

}  // namespace standin

using namespace standin;
using namespace standin::detail;

extern "C" BOOL EnumFormsW(HANDLE printer, DWORD level, LPBYTE forms, DWORD bufferSize, LPDWORD needed,
                           LPDWORD returned)
{
    auto& state = Spooler();
    std::shared_lock guard(state.lock);  // reads only
    if (FindHandle(state, printer) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (needed == nullptr || returned == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *returned = 0;
    if (level != 1) {
        SetLastError(ERROR_INVALID_LEVEL);
        return FALSE;
    }
    // The failure set through the control API comes after the argument checks. It leaves *returned
    // at 0 and *needed as it was.
    if (state.extras.enumFormsFailure != 0) {
        SetLastError(state.extras.enumFormsFailure);
        return FALSE;
    }
    const std::vector<FormDefinition>& list = CurrentForms(state);
    // Structures come first, then the names with their terminators. Forms named "A4" and "Letter"
    // add (2 + 1) * 2 + (6 + 1) * 2 = 20 bytes to two structures.
    std::size_t size = list.size() * sizeof(FORM_INFO_1W);
    for (const auto& form : list) {
        size += (form.name.size() + 1) * sizeof(WCHAR);
    }
    if (!CallerBufferFits(size, forms, bufferSize, needed)) {
        return FALSE;
    }
    std::size_t nameOffset = list.size() * sizeof(FORM_INFO_1W);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const FormDefinition& form = list[i];
        // Filled in a local and copied over, because the caller's buffer need not be aligned.
        FORM_INFO_1W info{};
        info.Flags = form.flags;
        info.pName = reinterpret_cast<LPWSTR>(forms + nameOffset);
        info.Size = form.size;
        info.ImageableArea = form.imageableArea;
        std::memcpy(forms + nameOffset, form.name.c_str(), (form.name.size() + 1) * sizeof(WCHAR));
        nameOffset += (form.name.size() + 1) * sizeof(WCHAR);
        std::memcpy(forms + i * sizeof(FORM_INFO_1W), &info, sizeof info);
    }
    *returned = static_cast<DWORD>(list.size());
    return TRUE;
}
