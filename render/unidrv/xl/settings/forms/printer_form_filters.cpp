// The tests that decide which spooler forms a form list keeps, and the paper ids of built-in forms.
#include "settings/forms/paper_size_table.h"
#include "settings/forms/printer_form_list.h"
#include "win/wstring.h"

namespace {

// Within 300 micrometres (bounds included) of an excluded size given in tenths of a millimetre.
bool Near(LONG micrometres, LONG tenths)
{
    // Widened so that the multiplication by 100 cannot overflow a LONG. An excluded side of 2100
    // covers 209700 to 210300 micrometres.
    const long long value = micrometres;
    return (static_cast<long long>(tenths) - 3) * 100 <= value && value <= (static_cast<long long>(tenths) + 3) * 100;
}

}  // namespace

bool PrinterFormList::IsFormNameAllowed(const FORM_INFO_1W& form, const WCHAR* const* excludedNames)
{
    if (excludedNames == nullptr) {
        return true;
    }
    // A form without a name is compared as an empty one. The list ends at its first empty name, so
    // such a form matches no exclusion and is allowed.
    const WCHAR* name = form.pName != nullptr ? form.pName : u"";
    for (const WCHAR* const* excluded = excludedNames; *excluded != nullptr && (*excluded)[0] != 0; ++excluded) {
        if (_wcsicmp(name, *excluded) == 0) {
            return false;
        }
    }
    return true;
}

bool PrinterFormList::IsBuiltInFormAllowed(const FORM_INFO_1W& form, const WCHAR* const* excludedNames,
                                           const ExcludedPaperSize* excludedSizes, DWORD excludedSizeCount) const
{
    if (!includeBuiltInForms || !IsFormNameAllowed(form, excludedNames)) {
        return false;
    }
    if (excludedSizes != nullptr) {
        for (DWORD i = 0; i < excludedSizeCount; ++i) {
            // Both sides must be near the same entry, in the same orientation: a form that shares
            // only its width, or is the excluded size turned, stays.
            if (Near(form.Size.cx, excludedSizes[i].width) && Near(form.Size.cy, excludedSizes[i].height)) {
                return false;
            }
        }
    }
    return true;
}

void PrinterFormList::AssignPaperIds(const FORM_INFO_1W* forms, WORD* ids, DWORD count)
{
    if (forms == nullptr || ids == nullptr) {
        return;
    }
    for (DWORD i = 0; i < count; ++i) {
        ids[i] = 0;
    }
    // Earlier forms choose first, so the result depends on the order of the array. Five forms of
    // 215900 x 279400 receive 1, 2, 18, 54 and then 0, as the table has four rows of that size.
    for (DWORD i = 0; i < count; ++i) {
        for (const PaperSizeRow& row : DmPaperSizeTable) {
            // Sizes must be equal to the micrometre here, without the tolerance of Near.
            if (row.width != forms[i].Size.cx || row.height != forms[i].Size.cy) {
                continue;
            }
            bool taken = false;
            for (DWORD j = 0; j < i; ++j) {
                taken = taken || ids[j] == row.id;
            }
            if (!taken) {
                ids[i] = row.id;
                break;
            }
        }
    }
}
