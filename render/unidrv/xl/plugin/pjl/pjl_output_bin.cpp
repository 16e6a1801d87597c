/*
 * Writes at most one OUTBIN line from the selected option of the OutputBin feature. The standard
 * bin is tested first, then the numbered optional bins by building each keyword in turn; names are
 * compared without regard to ASCII case.
 */
#include "plugin/pjl/pjl_output_bin.h"

#include <cstdio>
#include <string>

#include "plugin/predicates/feature_predicates.h"
#include "plugin/predicates/option_reader.h"
#include "plugin/pjl/pjl_writer.h"

namespace {

constexpr int kOptionalBinCount = 20;

}  // namespace

void WritePjlOutputBin(const PjlWriter& writer)
{
    try {
        std::string selection;
        if (!ReadSelectedOption(writer.pdevobj, writer.adapter, "OutputBin", selection) || selection.empty()) {
            return;
        }
        if (EqualsNoCaseAscii(selection, "QndStandardOut")) {
            writer.Write("@PJL SET OUTBIN=UPPER\n");
            return;
        }
        for (int bin = 1; bin <= kOptionalBinCount; ++bin) {
            char keyword[32];
            // Bin 7, for example, is selected by QndOutputBin7, needs OutputExpander_7 installed
            // and writes OPTIONALOUTBIN7.
            std::snprintf(keyword, sizeof keyword, "QndOutputBin%d", bin);
            if (!EqualsNoCaseAscii(selection, keyword)) {
                continue;
            }
            char expander[32];
            std::snprintf(expander, sizeof expander, "OutputExpander_%d", bin);
            if (IsInstallableOptionInstalled(writer.pdevobj, expander, writer.adapter) &&
                writer.HasOption("OutputBin", keyword)) {
                writer.Write("@PJL SET OUTBIN=OPTIONALOUTBIN%d\n", bin);
            }
            // No other number can match the same selection, so the search ends here even when the
            // bin is not available and nothing was written.
            return;
        }
    } catch (...) {
    }
}
