#include "plugin/predicates/feature_predicates.h"
#include "plugin/predicates/job_form_list.h"
#include "settings/forms/printer_form_list.h"

bool IsSupportedFormName(PDEVOBJ pdevobj, const WCHAR* formName, GdlSnapshot* snapshot, DriverHelperAdapter* adapter)
{
    if (formName == nullptr) {
        return false;
    }
    try {
        // Built anew for every question: the spooler's forms and the user's custom forms change
        // between jobs.
        PrinterFormList forms;
        return LoadJobFormList(pdevobj, snapshot, adapter, forms) && forms.HasForm(formName);
    } catch (...) {
        return false;
    }
}
