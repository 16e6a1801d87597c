// The printer capability model as the rest of the plug-in asks it: an abstract base whose
// operations answer through XPath over the platform's XML document. The order of the virtual
// operations is fixed (the derived GdlSnapshot answers the same questions from its own tree), so
// new operations go after the last one, never in between.
#pragma once

#include "win/errors.h"
#include "win/types.h"

// The platform's XML document interfaces; the document stand-in defines them.
struct IXMLDOMDocument2;
struct IXMLDOMNode;

// Neighbouring areas, only held by pointer here.
class SnapshotCacheFile;     // the per-model cache files
class CoreHelperContext;     // an optional owner that can share a tree; nothing sets it
struct PrivateDevmode;       // the plug-in's private DEVMODE part (lock bitmaps, n-up fields)
struct PrinterFormList;      // the printer's forms beyond the driver's own paper sizes

// Size of cachedFeatureKeyword in bytes, terminator included.
inline constexpr DWORD kCachedFeatureKeywordSize = 260;

// Local locks apply (bit of GdlSnapshotBase::flags).
inline constexpr DWORD kSnapshotFlagLocalLocksApply = 0x40;

// Attribute data type of every text handed back by the attribute access operations.
inline constexpr DWORD kGdlAttributeTypeText = 5;

// Buffer of a display name or resource string, in characters, terminator included.
inline constexpr DWORD kDisplayNameChars = 260;

class GdlSnapshotBase {
public:
    GdlSnapshotBase(const GdlSnapshotBase&) = delete;
    GdlSnapshotBase& operator=(const GdlSnapshotBase&) = delete;

    virtual ~GdlSnapshotBase() = 0;

    // Life cycle. GetDocument adds no reference: callers must not release it.
    virtual IXMLDOMDocument2* GetDocument();
    virtual HRESULT LoadSnapshot(BOOL selectModel, BOOL freshFromDriverFile, BOOL useTree, BOOL privateTree,
                                 void* reserved);

    // Display names, option lists and paper sizes. Lists are packed into the caller's buffer: n + 1
    // pointers, the n terminated texts, then an empty text. Paper sizes are {width, height} pairs in
    // tenths of a millimetre, one per option, in x and y.
    virtual HRESULT GetFeatureDisplayName(const char* feature, WCHAR* buffer, DWORD bufferChars);
    virtual HRESULT EnumOptionKeywords(const char* feature, void* buffer, DWORD bufferSize, DWORD* optionCount,
                                       DWORD* neededSize, const char* currentValue);
    virtual HRESULT EnumNUpOptions(void* buffer, DWORD bufferSize, DWORD* optionCount, DWORD* neededSize,
                                   const char* currentValue);
    virtual HRESULT EnumOptionDisplayNamesA(const char* feature, void* buffer, DWORD bufferSize, DWORD* optionCount,
                                            DWORD* neededSize);
    virtual HRESULT EnumOptionDisplayNames(const WCHAR* feature, void* buffer, DWORD bufferSize, DWORD* optionCount,
                                           DWORD* neededSize);
    virtual HRESULT GetPaperSizesA(const char* feature, POINT* sizes, DWORD bufferSize, DWORD* optionCount,
                                   DWORD* neededSize);
    virtual HRESULT GetPaperSizes(const WCHAR* feature, POINT* sizes, DWORD bufferSize, DWORD* optionCount,
                                  DWORD* neededSize);
    virtual DWORD CountOptions(const char* feature, DWORD* optionCount);
    virtual HRESULT FindOptionKeyword(const char* feature, LONG hintIndex, const WCHAR* wantedName,
                                      LONG wantedPaperCode, char* buffer, DWORD bufferSize);

    // Page and imageable area of a PaperSize option, in the snapshot's units.
    virtual LONG GetImageWidth(const char* option);
    virtual LONG GetImageHeight(const char* option);
    virtual LONG GetImageXOffset(const char* option);
    virtual LONG GetImageYOffset(const char* option);
    virtual LONG GetPageWidth(const char* option);
    virtual LONG GetPageHeight(const char* option);

    // Existence: S_OK when present, E_FAIL otherwise. useCachedFeature is a boolean in the low byte.
    virtual HRESULT FeatureExists(const char* feature);
    virtual HRESULT OptionExists(const char* feature, const char* option, ULONG_PTR useCachedFeature);
    virtual BOOL HasDriverCollection();
    virtual BOOL IsStandaloneFaxDriver();

    virtual HRESULT ApplyUserCustomizations(const PrinterFormList* forms);

    virtual BOOL IsSourceTrayFaceUp();
    virtual BOOL IsOutputBinFaceUp();
    virtual BOOL IsFeedDirectionReversed();

    // Custom paper and other-envelope values, in the units of GetCustomPaperUnits.
    virtual LONG GetCustomPaperUnits();
    virtual LONG GetCustomPaperMinWidth();
    virtual LONG GetCustomPaperMaxWidth();
    virtual LONG GetCustomPaperMinHeight();
    virtual LONG GetCustomPaperMaxHeight();
    virtual LONG GetCustomPaperXOffset();
    virtual LONG GetCustomPaperYOffset();
    virtual LONG GetOtherEnvMaxHeight();
    virtual LONG GetOtherEnvMaxWidth();
    virtual LONG GetOtherEnvPageHeight();
    virtual LONG GetOtherEnvPageWidth();
    // The width adjustment in cx, the height adjustment in cy.
    virtual SIZE GetOtherEnvAdjustment(BOOLEAN landscape, BOOLEAN rotated);
    virtual LONG GetOtherEnvFeedType();
    virtual LONG GetHorizontalUnits();
    virtual LONG GetVerticalUnits();

    virtual LONG GetIccFileCount();
    virtual HRESULT GetIccFile(LONG index, WCHAR* buffer, DWORD bufferChars);

    // Attribute text (8-bit, data type 5) into *buffer of *size bytes; a short or missing buffer
    // answers E_OUTOFMEMORY with the needed size, terminator included, in *size. Names come
    // without their leading star.
    virtual HRESULT GetGlobalAttribute(const char* name, DWORD* dataType, BYTE** buffer, DWORD* size);
    virtual HRESULT GetFeatureAttribute(const char* feature, const char* name, DWORD* dataType, BYTE** buffer,
                                        DWORD* size);
    virtual HRESULT GetOptionAttribute(const char* feature, const char* option, const char* name, DWORD* dataType,
                                       BYTE** buffer, DWORD* size);
    virtual HRESULT GetDefaultOption(const char* feature, char* buffer, DWORD bufferSize);
    virtual HRESULT GetFirstOption(const char* feature, char* buffer, DWORD bufferSize);
    virtual BOOL IsStringCodeSetSupported();

    virtual HRESULT GetUserMediaName(const WCHAR* displayName, WCHAR* buffer, DWORD bufferChars);
    virtual LONG GetQuantizationFactor();
    virtual LONG GetPrintRatePpm();
    // values (when given) receives an (x dpi, y dpi) pair per Resolution option.
    virtual HRESULT EnumResolutions(LONG* values, DWORD* count);
    virtual HRESULT SyncEnhancedResolution(const char* resolution, char* enhanced, DWORD enhancedSize,
                                           BOOLEAN* changed);
    virtual LONG GetLandscapeAngle();
    virtual LONG GetMinimumPinCharacter();
    virtual LONG GetMaximumPinCharacter();
    virtual BOOLEAN GetShowCustomForms(const char* feature);

    virtual HRESULT EnumOptionsWithPaperSizesA(const char* feature, void* names, DWORD namesSize,
                                               DWORD* optionCount, DWORD* namesNeeded, POINT* sizes, DWORD sizesSize,
                                               DWORD* sizesNeeded, void* keywords, DWORD keywordsSize,
                                               DWORD* keywordsNeeded);
    virtual HRESULT EnumOptionsWithPaperSizes(const WCHAR* feature, void* names, DWORD namesSize,
                                              DWORD* optionCount, DWORD* namesNeeded, POINT* sizes,
                                              DWORD sizesSize, DWORD* sizesNeeded, void* keywords,
                                              DWORD keywordsSize, DWORD* keywordsNeeded);
    virtual HRESULT EnumOptionKeywordsAndNamesA(const char* feature, void* names, DWORD namesSize,
                                                DWORD* optionCount, DWORD* namesNeeded, void* keywords,
                                                DWORD keywordsSize, DWORD* keywordsNeeded);
    virtual HRESULT EnumOptionKeywordsAndNames(const WCHAR* feature, void* names, DWORD namesSize,
                                               DWORD* optionCount, DWORD* namesNeeded, void* keywords,
                                               DWORD keywordsSize, DWORD* keywordsNeeded);

    // Setting locks and presets. Lock states are 0 unlocked, 1 global, 2 local.
    virtual LONG GetPageLayoutLock(LONG* featureId);
    virtual HRESULT ApplySettingLocksToDocument();
    virtual HRESULT ApplyPrinterLockSettingsToDocument();
    virtual HRESULT ApplySettingLocks();
    virtual HRESULT ApplyPrinterLockSettings();
    virtual BOOL IsDeviceSettingLocked(const char* keyword);
    virtual HRESULT SetDisableInUiByName(const WCHAR* feature, BOOLEAN disable);
    virtual HRESULT SetDisableInUiByIndex(LONG featureId, BOOLEAN disable);
    virtual HRESULT SetDisableInUiByNameInDocument(const WCHAR* feature, BOOLEAN disable);
    virtual HRESULT SetDisableInUiByIndexInDocument(LONG featureId, BOOLEAN disable);
    virtual LONG GetPresetLockState();
    virtual void DisablePresetFeaturesInUi();
    virtual LONG GetPresetFeatureId(const char* keyword);

    // Flags of the model selection.
    virtual void SetColorModel(BOOLEAN value);
    virtual BOOLEAN IsColorModel();
    virtual void SetNoModelName(BOOLEAN value);
    virtual BOOLEAN HasNoModelName();

    virtual void RemoveLargePaperOptions(const char* feature);
    virtual void ApplyA3EngineSetting();

    // Option identifiers, stored as 16-bit values.
    virtual HRESULT GetOptionRcNameId(const char* feature, const char* option, WORD* value);
    virtual HRESULT GetOptionUniresId(const char* feature, const char* option, WORD* value);
    virtual HRESULT GetOptionPsId(const char* feature, const char* option, WORD* value);

    // Display names and resource strings of the document layer. Nodes are feature or option
    // constructs; node names come from "*Name" or "*rcNameID", unires names from "*UniresValue" or
    // "*UniresID" (into kDisplayNameChars characters). optionPath is an option construct's XPath.
    HRESULT GetNodeDisplayName(IXMLDOMNode* node, WCHAR* buffer, DWORD bufferChars);
    HRESULT GetNodeUniresName(IXMLDOMNode* node, WCHAR* buffer);
    LONG GetDmPaperValue(const WCHAR* optionPath);
    HRESULT LoadResourceString(WCHAR* buffer, DWORD bufferChars, const WCHAR* feature, const WCHAR* key, LONG id);
    LANGID GetSnapshotLanguageId();
    void LoadStringForLanguage(HMODULE module, LANGID language, WCHAR* buffer, UINT id, DWORD bufferChars);

    // Fields, in this order. The creator sets printer (and the cache file's own copy) before loading.
    DWORD comInitialized = 0;
    BOOLEAN colorModel = 1;
    BOOLEAN noModelName = 0;
    IXMLDOMDocument2* document = nullptr;  // one owned reference
    SnapshotCacheFile* cacheFile = nullptr;  // owned
    CoreHelperContext* ownerContext = nullptr;  // not owned
    HANDLE printer = nullptr;  // not owned
    PrivateDevmode* lockSource = nullptr;  // not owned
    HMODULE commonResDll = nullptr;  // owned
    HMODULE uniresDll = nullptr;  // owned
    HMODULE psResDll = nullptr;  // owned
    DWORD flags = 0;
    char cachedFeatureKeyword[kCachedFeatureKeywordSize] = {};
    IXMLDOMNode* cachedFeatureNode = nullptr;  // one owned reference

protected:
    GdlSnapshotBase();
};
