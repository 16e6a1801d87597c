// The value maps of the settings document: the words of an element's `value` and the GPD option
// keyword or number each stands for. Every array ends with its terminator entry. The maps that share
// runs of rows are put together from those runs (std::array), the others are written out.
#pragma once

#include <array>

#include "settings/document/settings_handler_support.h"
#include "settings/document/settings_schema.h"

extern const OptionValueMapEntry AdvancedColorOptionsMap[3];
extern const OptionValueMapEntry AutoOffOnMap[4];
extern const OptionValueMapEntry BindingEdgeMap[3];
extern const OptionValueMapEntry BlackInkMap[4];
extern const OptionValueMapEntry BookletMap[3];
extern const IntValueMapEntry CmykCorrectionMap[6];
extern const IntValueMapEntry ColorBalanceModeMap[3];
extern const IntValueMapEntry ColorCorrectionModeMap[5];
extern const OptionValueMapEntry ColorInkMap[4];
extern const OptionValueMapEntry ColorIntentMap[4];
extern const OptionValueMapEntry ColorMethodMap[4];
extern const OptionValueMapEntry ColorOutputMap[3];
extern const OptionValueMapEntry ColorPreferenceMap[4];
extern const OptionValueMapEntry DryTimeDelayMap[5];
extern const OptionValueMapEntry DuplexTypeMap[4];
extern const OptionValueMapEntry ExpressModeMap[4];
extern const IntValueMapEntry FalseTrueMap[3];
extern const std::array<OptionValueMapEntry, 68> FitToPageMap;
extern const OptionValueMapEntry GraphicsModeMap[3];
extern const OptionValueMapEntry GrayCorrectionMap[4];
extern const OptionValueMapEntry ImageCompressionMethodMap[4];
extern const OptionValueMapEntry InputBinMap[15];
extern const OptionValueMapEntry JobDuplexMap[5];
extern const OptionValueMapEntry LastPageFirstMap[3];
extern const OptionValueMapEntry MediaTypeMap[53];
extern const OptionValueMapEntry MetafileSpoolingMap[4];
extern const OptionValueMapEntry MixedMediaDuplexMap[9];
extern const std::array<OptionValueMapEntry, 15> MultiPageBorderMap;
extern const std::array<OptionValueMapEntry, 11> NupDirectionMap;
extern const IntValueMapEntry OffOnFlagMap[3];
extern const OptionValueMapEntry OnOffMap[3];
extern const OptionValueMapEntry OrientationMap[4];
extern const OptionValueMapEntry PQPresetsMap[5];
extern const OptionValueMapEntry PSOutputFormatMap[5];
extern const OptionValueMapEntry PagesPerSheetMap[8];
extern const std::array<OptionValueMapEntry, 66> PaperSizeMap;
extern const OptionValueMapEntry PixelBoostMap[8];
extern const OptionValueMapEntry PosterOverlapMap[20];
extern const std::array<OptionValueMapEntry, 4> PosterSizeMap;
extern const OptionValueMapEntry PrintQualityPresetsMap[5];
extern const OptionValueMapEntry RGBCorrectionSourceMap[3];
extern const OptionValueMapEntry ReadingOrderMap[3];
extern const std::array<OptionValueMapEntry, 7> ResizingMethodMap;
extern const OptionValueMapEntry ResolutionMap[8];
extern const IntValueMapEntry RgbCorrectionMap[7];
extern const OptionValueMapEntry SheetsPerBundleMap[8];
extern const OptionValueMapEntry TonerDarknessLevelMap[11];
extern const OptionValueMapEntry TonerDarknessMap[3];
extern const std::array<OptionValueMapEntry, 67> TrayPaperSizeMap;
extern const OptionValueMapEntry TrueTypeFormatMap[7];

// The ranges of the number elements, read by their import and their export alike.
inline constexpr DecimalRange kCopiesRange{1, 999};
inline constexpr DecimalRange kScalingRange{1, 400};
inline constexpr DecimalRange kCompressionQualityRange{0, 100};
inline constexpr DecimalRange kColourBalanceRange{-5, 5};
