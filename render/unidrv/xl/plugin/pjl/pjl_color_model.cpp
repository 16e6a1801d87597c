// LCOLORMODEL with RENDERMODE and the image adjustment lines of the job settings.
#include <string>

#include "plugin/predicates/colour_predicates.h"
#include "plugin/pjl/pjl_colour_writers.h"
#include "plugin/pjl/pjl_writer.h"
#include "settings/files/printer_model_name.h"
#include "settings/files/module_variant.h"
#include "settings/devmode/private_devmode.h"
#include "win/devmode.h"

namespace {

// The generic mono model always prints in black.
constexpr const char16_t* kGenericMonoModel = u"Rarezuvor Uruv Udera";

// Each text sets the colour model and the render mode together, so the two are changed as a pair.
constexpr const char* kBlackModel = "@PJL SET LCOLORMODEL=BLACK\n@PJL SET RENDERMODE=GRAYSCALE\n";
constexpr const char* kColourModel = "@PJL SET LCOLORMODEL=CMYK\n@PJL SET RENDERMODE=COLOR\n";

// A printer without a handle, or whose model name cannot be read, counts as not generic, and its
// colour model is then decided from the job settings.
bool IsGenericMonoModel(const PjlWriter& writer)
{
    WCHAR name[kPrinterModelNameChars] = {};
    if (writer.pdevobj->hPrinter == nullptr ||
        FAILED(GetPrinterModelName(writer.pdevobj->hPrinter, name, TRUE))) {
        return false;
    }
    // The string built below reads up to a zero, so the last element is set to one whatever the
    // call left there.
    name[kPrinterModelNameChars - 1] = 0;
    return std::u16string(name) == kGenericMonoModel;
}

// Brightness -6..6 and contrast up to 5; a stored value outside its range is sent as 0.
void WriteImageAdjustment(const PjlWriter& writer, const char* brightnessFeature, signed char brightness,
                          const char* contrastFeature, BYTE contrast)
{
    if (writer.HasFeature(brightnessFeature)) {
        // Out of range means 0, not the nearest limit: 6 is sent as 6, but 7 and -7 are both sent
        // as 0.
        writer.Write("@PJL SET LIMAGEBRIGHTNESS=%d\n", brightness >= -6 && brightness <= 6 ? brightness : 0);
    }
    if (writer.HasFeature(contrastFeature)) {
        // The value is unsigned, so an upper limit is enough.
        writer.Write("@PJL SET LIMAGECONTRAST=%d\n", contrast <= 5 ? contrast : 0);
    }
}

}  // namespace

// The generic mono lines are written before the JobColorOutput test, so such a model gets them
// even when everything after that test is skipped. For the other models with JobColorOutput
// nothing is written here; WritePjlInkColorModel is the writer for their colour model.
void WritePjlColorModel(const PjlWriter& writer)
{
    if (writer.dm == nullptr) {
        return;
    }
    const PrivateDevmode& pdm = *writer.pdm;
    const short color = writer.dm->dmColor;
    const bool printInColour = IsPrintInBWOff(writer.pdevobj, writer.adapter, writer.snapshot);

    const bool genericMono = IsGenericMonoModel(writer);
    if (genericMono) {
        writer.Write("%s", kBlackModel);
    }
    if (HasJobColorOutput(writer.pdevobj, writer.adapter, writer.snapshot)) {
        return;
    }
    if (!genericMono) {
        // A monochrome dmColor is not enough by itself; the ColorMode option Mono or Grayscale has
        // to be there as well. Otherwise the module variant or printInColour decides, and black is
        // still the result when both are false.
        const bool monoRequested =
            color == DMCOLOR_MONOCHROME &&
            (writer.HasOption("ColorMode", "Mono") || writer.HasOption("ColorMode", "Grayscale"));
        const bool colour = !monoRequested && (IsModuleVariantN() || printInColour);
        writer.Write("%s", colour ? kColourModel : kBlackModel);
    }
    // The RGB and the grey adjustment write the same two PJL names. When both apply, the grey
    // values follow the RGB ones, so swapping these blocks would change which value is sent last.
    if (pdm.JobRGBCorrection == 1) {
        WriteImageAdjustment(writer, "JobRGBBrightness", pdm.JobRGBBrightness, "JobRGBContrast", pdm.JobRGBContrast);
    }
    if (pdm.JobGreyCorrection == 2) {
        WriteImageAdjustment(writer, "JobGreyBrightness", pdm.JobGreyBrightness, "JobGreyContrast",
                             pdm.JobGreyContrast);
    }
    // Saturation needs more than the other RGB adjustments: the job must print in colour and
    // dmColor must not be monochrome. A stored value above 5 is sent as 0.
    if (writer.HasFeature("JobRGBSaturation") && printInColour && pdm.JobRGBCorrection == 1 &&
        color != DMCOLOR_MONOCHROME) {
        writer.Write("@PJL SET LIMAGESATURATION=%d\n", pdm.JobRGBSaturation <= 5 ? pdm.JobRGBSaturation : 0);
    }
    // Sets the same PJL name as WritePjlColorCorrection, here from the grey setting: 1 is OFF, 2
    // is AUTO, and other values write no line.
    if (writer.HasFeature("JobGreyCorrection")) {
        if (pdm.JobGreyCorrection == 1) {
            writer.Write("@PJL SET LCOLORCORRECTION=OFF\n");
        } else if (pdm.JobGreyCorrection == 2) {
            writer.Write("@PJL SET LCOLORCORRECTION=AUTO\n");
        }
    }
}
