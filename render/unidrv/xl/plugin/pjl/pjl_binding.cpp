/*
 * Rules a job out by its settings, then reads its paper option and looks it up in the binding
 * table together with orientation, duplex mode and mixed-media value. The row found supplies both
 * the line formats and the values for them, so this code knows no binding rules of its own. A job
 * without a matching row gets no lines.
 */
#include "plugin/pjl/pjl_binding.h"

#include "plugin/predicates/feature_predicates.h"
#include "plugin/predicates/layout_predicates.h"
#include "plugin/predicates/paper_predicates.h"
#include "plugin/pjl/pjl_binding_table.h"
#include "plugin/pjl/pjl_writer.h"
#include "common/text/wide_field.h"
#include "common/text/wide_strings.h"
#include "settings/devmode/private_devmode.h"
#include "win/devmode.h"

namespace {

// Fit-to-page with the "same size" choice does not count as another paper, so such a job keeps its
// binding lines. The names are compared without regard to case.
bool IsFittedToOtherPaper(const PjlWriter& writer)
{
    if (!IsFitToPaper(writer.pdevobj, writer.adapter)) {
        return false;
    }
    return CompareNoCase(WideFieldText(writer.pdm->FitToPageSizeName), kFitToPageSameSize) != 0;
}

}  // namespace

void WritePjlBinding(const PjlWriter& writer)
{
    try {
        const PrivateDevmode& pdm = *writer.pdm;
        // The null test has to stay first, because the lookup below reads orientation and duplex
        // mode through dm.
        if (writer.dm == nullptr || pdm.JobMixedMediaDuplex == 0 ||
            (pdm.JobBindAllDocuments != 0 && pdm.MaintainOriginalBookletSize != 0) || IsFittedToOtherPaper(writer)) {
            return;
        }
        char paper[kFeatureOptionFixedSize] = {};
        if (!GetPaperSizeOption(writer.pdevobj, writer.adapter, paper)) {
            return;
        }
        const BindingRow* row =
            FindBindingRow(paper, writer.dm->dmOrientation, writer.dm->dmDuplex, pdm.JobMixedMediaDuplex);
        if (row != nullptr) {
            writer.Write(row->bindingFormat, row->binding);
            writer.Write(row->orientationFormat, row->imageOrientation);
        }
    } catch (...) {
    }
}
