#include "settings/forms/printer_form_list.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "settings/registry/custom_forms.h"
#include "settings/forms/paper_size_table.h"
#include "settings/registry/printer_keys.h"
#include "settings/raised_error.h"
#include "win/errors.h"
#include "win/registry.h"
#include "win/wstring.h"

namespace {

// A form that a pass decided to keep: its record and its own copy of the name.
struct KeptForm {
    FORM_INFO_1W record;
    std::u16string name;
    WORD paperId;
};

const WCHAR* NameOf(const FORM_INFO_1W& form) { return form.pName != nullptr ? form.pName : u""; }

// The spooler's forms at level 1, in a buffer that lives as long as the object; empty and false
// when they cannot be enumerated.
bool EnumerateForms(HANDLE printer, std::vector<std::uint64_t>& buffer, DWORD& count)
{
    DWORD needed = 0;
    DWORD returned = 0;
    if (EnumFormsW(printer, 1, nullptr, 0, &needed, &returned) || GetLastError() != ERROR_INSUFFICIENT_BUFFER ||
        needed == 0) {
        return false;
    }
    buffer.assign((needed + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t), 0);
    if (!EnumFormsW(printer, 1, reinterpret_cast<BYTE*>(buffer.data()), needed, &needed, &returned)) {
        return false;
    }
    count = returned;
    return true;
}

// The user's custom forms that pass the name test, read once. The walk goes by the values the
// key really holds: it stops at the end of the enumeration, whatever the stored count says.
std::vector<KeptForm> ReadRegistryForms(HANDLE printer, const WCHAR* const* excludedNames)
{
    std::vector<KeptForm> kept;
    const DWORD count = GetCustomFormCount(printer);
    for (DWORD index = 0; index < count; ++index) {
        DWORD status = 0;
        HKEY key = nullptr;
        try {
            key = OpenCustomFormsKey(&status, printer);
        } catch (const RaisedError&) {
            break;
        }
        if (key == nullptr) {
            break;
        }
        if (status != REG_OPENED_EXISTING_KEY) {
            RegCloseKey(key);  // created just now: it holds no forms
            break;
        }
        WCHAR valueName[kCustomFormNameCapacity] = {};
        DWORD nameLength = kCustomFormNameCapacity;
        const LSTATUS error = RegEnumValueW(key, index, valueName, &nameLength, nullptr, nullptr, nullptr, nullptr);
        RegCloseKey(key);
        if (error == ERROR_NO_MORE_ITEMS) {
            break;
        }
        if (error != ERROR_SUCCESS) {
            continue;  // a value name too long for a form of ours
        }
        FORM_INFO_1W form{};
        WCHAR name[kCustomFormNameCapacity] = {};
        if (!ReadCustomForm(printer, &form, name, valueName) || name[0] == 0 ||
            !PrinterFormList::IsFormNameAllowed(form, excludedNames)) {
            continue;
        }
        kept.push_back({form, name, 0});
    }
    return kept;
}

// Copies the kept forms into an owned record array and name pool.
void Build(const std::vector<KeptForm>& kept, FORM_INFO_1W*& records, WCHAR*& names, WORD** ids)
{
    if (kept.empty()) {
        return;
    }
    std::size_t poolSize = 0;
    for (const auto& form : kept) {
        poolSize += form.name.size() + 1;
    }
    records = new FORM_INFO_1W[kept.size()]();
    names = new WCHAR[poolSize]();
    if (ids != nullptr) {
        *ids = new WORD[kept.size()]();
    }
    std::size_t used = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        records[i] = kept[i].record;
        const std::size_t length = kept[i].name.size();
        std::memcpy(names + used, kept[i].name.c_str(), (length + 1) * sizeof(WCHAR));
        records[i].pName = names + used;
        used += length + 1;
        if (ids != nullptr) {
            (*ids)[i] = kept[i].paperId;
        }
    }
}

}  // namespace

PrinterFormList::~PrinterFormList() { Clear(); }

void PrinterFormList::Clear()
{
    delete[] builtInForms;
    delete[] builtInNames;
    delete[] builtInPaperIds;
    delete[] userForms;
    delete[] userNames;
    builtInForms = nullptr;
    builtInNames = nullptr;
    builtInPaperIds = nullptr;
    userForms = nullptr;
    userNames = nullptr;
    builtInCount = 0;
    userCount = 0;
    spoolerUserCount = 0;
}

HRESULT PrinterFormList::Load(HANDLE printer, const WCHAR* const* excludedNames,
                              const ExcludedPaperSize* excludedSizes, DWORD excludedSizeCount)
{
    Clear();
    if (printer == nullptr || printer == INVALID_HANDLE_VALUE) {
        return E_FAIL;
    }
    std::vector<std::uint64_t> buffer;
    DWORD count = 0;
    if (!EnumerateForms(printer, buffer, count)) {
        return E_FAIL;
    }
    const auto* forms = reinterpret_cast<const FORM_INFO_1W*>(buffer.data());
    std::vector<WORD> ids(count, 0);
    AssignPaperIds(forms, ids.data(), count);

    std::vector<KeptForm> builtIn;
    std::vector<KeptForm> user;
    for (DWORD i = 0; i < count; ++i) {
        const FORM_INFO_1W& form = forms[i];
        if (form.Flags == FORM_BUILTIN) {
            if (ids[i] != 0 && IsBuiltInFormAllowed(form, excludedNames, excludedSizes, excludedSizeCount)) {
                builtIn.push_back({form, NameOf(form), ids[i]});
            }
        } else if (form.Flags == FORM_USER) {
            if (IsFormNameAllowed(form, excludedNames)) {
                user.push_back({form, NameOf(form), 0});
            }
        }
        // Printer forms are never kept.
    }
    const LONG fromSpooler = static_cast<LONG>(user.size());
    for (KeptForm& form : ReadRegistryForms(printer, excludedNames)) {
        user.push_back(std::move(form));
    }

    Build(builtIn, builtInForms, builtInNames, &builtInPaperIds);
    builtInCount = static_cast<DWORD>(builtIn.size());
    Build(user, userForms, userNames, nullptr);
    userCount = static_cast<DWORD>(user.size());
    spoolerUserCount = fromSpooler;
    return S_OK;
}

bool PrinterFormList::HasForm(LPCWSTR name) const
{
    if (name == nullptr) {
        return false;
    }
    for (DWORD i = 0; i < builtInCount; ++i) {
        if (wcscmp(builtInForms[i].pName, name) == 0) {
            return true;
        }
    }
    for (DWORD i = 0; i < userCount; ++i) {
        if (wcscmp(userForms[i].pName, name) == 0) {
            return true;
        }
    }
    return false;
}

namespace {

// The built-in entry answers when it has a non-zero side; a zero side (or no entry) defers to
// the user list, whose first entry of the name answers even with 0.
template <typename Side>
LONG FormSide(const PrinterFormList& list, LPCWSTR name, Side side)
{
    if (name == nullptr) {
        return 0;
    }
    for (DWORD i = 0; i < list.builtInCount; ++i) {
        if (wcscmp(list.builtInForms[i].pName, name) == 0) {
            if (side(list.builtInForms[i]) != 0) {
                return side(list.builtInForms[i]);
            }
            break;
        }
    }
    for (DWORD i = 0; i < list.userCount; ++i) {
        if (wcscmp(list.userForms[i].pName, name) == 0) {
            return side(list.userForms[i]);
        }
    }
    return 0;
}

}  // namespace

LONG PrinterFormList::GetFormWidth(LPCWSTR name) const
{
    return FormSide(*this, name, [](const FORM_INFO_1W& form) { return form.Size.cx; });
}

LONG PrinterFormList::GetFormHeight(LPCWSTR name) const
{
    return FormSide(*this, name, [](const FORM_INFO_1W& form) { return form.Size.cy; });
}
