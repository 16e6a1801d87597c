// The printer's forms as paper-size options of the tree layer. The tree version adds only the
// forms; the version, media and bin names are the document layer's.
#include "capability/model/form_page_size.h"
#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/attributes/snapshot_attribute_text.h"
#include "settings/forms/printer_form_list.h"
#include "win/errors.h"

HRESULT GdlSnapshot::ApplyUserCustomizations(const PrinterFormList* forms)
{
    if (tree == nullptr) {
        return GdlSnapshotBase::ApplyUserCustomizations(forms);
    }
    ForEachCustomFormFeature(*this, [&](const char* feature, bool withSizes) {
        AddFormsToFeature(forms, feature, withSizes);
    });
    return S_OK;
}

HRESULT GdlSnapshot::AddFormsToFeature(const PrinterFormList* forms, const char* feature, bool withSizes)
{
    if (forms == nullptr) {
        return E_FAIL;
    }
    for (DWORD i = 0; i < forms->builtInCount; ++i) {
        AddFormOption(feature, &forms->builtInForms[i], withSizes);
    }
    return S_OK;
}

HRESULT GdlSnapshot::AddFormOption(const char* feature, const FORM_INFO_1W* form, bool withSizes)
{
    if (feature == nullptr || form == nullptr || form->pName == nullptr || form->pName[0] == u'\0' ||
        tree == nullptr) {
        return E_FAIL;
    }
    const std::u16string featureName = TreeKeyword(feature);
    const std::u16string name = form->pName;
    std::optional<std::u16string> width;
    std::optional<std::u16string> height;
    if (withSizes) {
        width = FormPageSize(GetHorizontalUnits(), form->Size.cx);
        height = FormPageSize(GetVerticalUnits(), form->Size.cy);
        if (!width || !height) {
            return E_FAIL;
        }
    }
    // A form named like an option the feature has already is that option: it keeps what the
    // driver gives it, as the document layer keeps it.
    if (tree->FindFeature(featureName).name.empty() || !tree->FindOption(featureName, name).name.empty()) {
        return S_OK;
    }
    tree->AddOption(featureName, name);
    tree->AddOptionAttribute(featureName, name, u"*Name", name);
    if (withSizes) {
        tree->AddOptionAttribute(featureName, name, u"*PageWidth", *width);
        tree->AddOptionAttribute(featureName, name, u"*PageHeight", *height);
    }
    return S_OK;
}
