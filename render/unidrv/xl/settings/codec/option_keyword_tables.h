// The constant tables of the option-keyword pairs: one row per pair, in the order of the id
// enumerations (checked at compile time where the tables are defined).
#pragma once

#include <cstddef>
#include <span>

#include "settings/codec/option_keyword_rules.h"
#include "win/types.h"

// One field of the private DEVMODE part: its byte offset, width (1 or 4 bytes) and signedness.
struct PrivateDevmodeField {
    std::size_t offset;
    std::size_t width;
    bool isSigned;
};

struct KeywordChoice {
    const char* keyword;
    DWORD value;
};

// What a value side does with a keyword that matches none of its choices.
enum class UnknownKeyword {
    Keep,             // field unchanged
    KeepListedValue,  // field kept when it holds a listed value, else unknownValue
    SetValue,         // field set to unknownValue
};

// ---- pairs whose field is the index of a keyword ----------------------------------------------

enum class ChoicePairId : std::size_t {
    GPDTonerDarkness,
    JobPQPresets,
    JobNUpBorders,
    JobColorCorrection,
    JobCcRgbImages,
    JobCcRgbGraphics,
    JobCcRgbText,
    JobCcCmykImgGphTxt,
    JobColorBalance,
    JobRGBCorrection,
    JobGreyCorrection,
    JobHolePunch,
    NumberOfHolePunch,
    JobFinisherFold,
    JobPSInApplication,
    JobMetafileSpooling,
    JobPrintQualityPresets,
    PrintQuality,
    JobColorPreference,
    JobAdvancedColorOptions,
    JobColorOutput,
    JobBlackInkToUse,
    JobColorInkToUse,
    JobDryTimeDelay,
    JobPaperSizeSubstitutionPolicy,
    PageScaling,
    JobBindAllDocumentsBindingEdge,
    JobEnhancedPageResolution,
    JobExpressMode,
    JobImageCompressionMethods,
    Count,
};

struct ChoicePair {
    ChoicePairId id;
    const char* feature;  // the GPD feature whose option keywords the pair speaks
    PrivateDevmodeField field;
    // Text side: the first choice with the field's value. Value side: the first matching keyword.
    std::span<const KeywordChoice> choices;
    const char* otherValues;  // text side, for a value outside the choices
    KeywordCompare compare;
    UnknownKeyword unknown;
    DWORD unknownValue;
};

const ChoicePair& GetChoicePair(ChoicePairId id);

// ---- pairs whose field is a number -----------------------------------------------------------

enum class NumberPairId : std::size_t {
    ColorTonerDarknessValue,
    MonoTonerDarknessValue,
    JobCbRedCyn,
    JobCbGrnMag,
    JobCbBluYel,
    JobCbWhtBlk,
    JobBindAllDocumentsSheetsPerBundle,
    JobRGBBrightness,
    JobRGBContrast,
    JobRGBSaturation,
    JobGreyBrightness,
    JobGreyContrast,
    PagesPerSheet,
    Count,
};

struct NumberPair {
    NumberPairId id;
    const char* feature;
    PrivateDevmodeField field;
    int minimum;  // the valid range, when `allowed` is empty
    int maximum;
    std::span<const int> allowed;  // else the valid numbers
    const char* zeroKeyword;       // text of 0, compared exactly; null: 0 is a plain number
    const char* otherValues;       // text side, for a value not valid; null: no text side
    int unknownValue;              // value side, for a number not valid
};

const NumberPair& GetNumberPair(NumberPairId id);

// ---- ON/OFF pairs ------------------------------------------------------------------------------

enum class SwitchPairId : std::size_t {
    JobBookletCover,
    JobBookletFFrontCover,
    JobBookletBFrontCover,
    JobBookletFBackCover,
    JobBookletBBackCover,
    MaintainOriginalBookletSize,
    JobPrintFoldmark,
    FrontCoverDifferent,
    FirstPageDifferent,
    LastPageDifferent,
    BackCoverDifferent,
    JobSharpenOutput,
    JobUsePrinterMargins,
    JobContinuousImage,
    Count,
};

struct SwitchPair {
    SwitchPairId id;
    const char* feature;
    PrivateDevmodeField field;
    BYTE bit;  // the flag bit the pair owns; 0: the whole byte
};

const SwitchPair& GetSwitchPair(SwitchPairId id);

// ---- poster overlap ------------------------------------------------------------------------------

// Row n is index n; amounts in 1/100 inch.
struct PosterOverlapRow {
    const char* keyword;
    WORD amount;
};

std::span<const PosterOverlapRow> PosterOverlapRows();

// ---- value sides on the public DEVMODE ------------------------------------------------------------

struct PublicChoicePair {
    const char* feature;
    std::span<const KeywordChoice> choices;
    KeywordCompare compare;
    UnknownKeyword unknown;  // Keep or SetValue
    DWORD unknownValue;
};

const PublicChoicePair& JobColorMatchingPair();      // dmICMMethod
const PublicChoicePair& JobColorMatchingTypePair();  // dmICMIntent
