// The capability model that the plug-in creates per job: it answers from its own parsed tree and
// falls back, operation by operation, to the XPath answers of GdlSnapshotBase while it holds no
// tree. Operations that GdlSnapshotBase alone implements are the same in both layers.
#pragma once

#include <string>

#include "capability/snapshot/gdl_snapshot_base.h"

class GdlTree;
struct FORM_INFO_1W;
struct GdlFeature;
struct GdlOption;

class GdlSnapshot : public GdlSnapshotBase {
public:
    GdlSnapshot();
    ~GdlSnapshot() override;

    // Null while a tree is held: the object answers from the tree, and a document kept from an
    // earlier load is reached only through the operations whose names end in InDocument.
    IXMLDOMDocument2* GetDocument() override;
    HRESULT LoadSnapshot(BOOL selectModel, BOOL freshFromDriverFile, BOOL useTree, BOOL privateTree,
                         void* reserved) override;
    HRESULT GetFeatureDisplayName(const char* feature, WCHAR* buffer, DWORD bufferChars) override;
    HRESULT EnumOptionKeywords(const char* feature, void* buffer, DWORD bufferSize, DWORD* optionCount,
                               DWORD* neededSize, const char* currentValue) override;
    HRESULT EnumNUpOptions(void* buffer, DWORD bufferSize, DWORD* optionCount, DWORD* neededSize,
                           const char* currentValue) override;
    HRESULT EnumOptionDisplayNames(const WCHAR* feature, void* buffer, DWORD bufferSize, DWORD* optionCount,
                                   DWORD* neededSize) override;
    HRESULT GetPaperSizes(const WCHAR* feature, POINT* sizes, DWORD bufferSize, DWORD* optionCount,
                          DWORD* neededSize) override;
    DWORD CountOptions(const char* feature, DWORD* optionCount) override;
    HRESULT FindOptionKeyword(const char* feature, LONG hintIndex, const WCHAR* wantedName, LONG wantedPaperCode,
                              char* buffer, DWORD bufferSize) override;
    LONG GetImageWidth(const char* option) override;
    LONG GetImageHeight(const char* option) override;
    LONG GetImageXOffset(const char* option) override;
    LONG GetImageYOffset(const char* option) override;
    LONG GetPageWidth(const char* option) override;
    LONG GetPageHeight(const char* option) override;
    HRESULT FeatureExists(const char* feature) override;
    HRESULT OptionExists(const char* feature, const char* option, ULONG_PTR useCachedFeature) override;
    BOOL HasDriverCollection() override;
    BOOL IsStandaloneFaxDriver() override;
    HRESULT ApplyUserCustomizations(const PrinterFormList* forms) override;
    BOOL IsSourceTrayFaceUp() override;
    BOOL IsOutputBinFaceUp() override;
    BOOL IsFeedDirectionReversed() override;
    LONG GetCustomPaperUnits() override;
    LONG GetCustomPaperMinWidth() override;
    LONG GetCustomPaperMaxWidth() override;
    LONG GetCustomPaperMinHeight() override;
    LONG GetCustomPaperMaxHeight() override;
    LONG GetCustomPaperXOffset() override;
    LONG GetCustomPaperYOffset() override;
    LONG GetOtherEnvMaxHeight() override;
    LONG GetOtherEnvMaxWidth() override;
    LONG GetOtherEnvPageHeight() override;
    LONG GetOtherEnvPageWidth() override;
    SIZE GetOtherEnvAdjustment(BOOLEAN landscape, BOOLEAN rotated) override;
    LONG GetOtherEnvFeedType() override;
    LONG GetHorizontalUnits() override;
    LONG GetVerticalUnits() override;
    LONG GetIccFileCount() override;
    HRESULT GetIccFile(LONG index, WCHAR* buffer, DWORD bufferChars) override;
    HRESULT GetGlobalAttribute(const char* name, DWORD* dataType, BYTE** buffer, DWORD* size) override;
    HRESULT GetFeatureAttribute(const char* feature, const char* name, DWORD* dataType, BYTE** buffer,
                                DWORD* size) override;
    HRESULT GetOptionAttribute(const char* feature, const char* option, const char* name, DWORD* dataType,
                               BYTE** buffer, DWORD* size) override;
    HRESULT GetDefaultOption(const char* feature, char* buffer, DWORD bufferSize) override;
    HRESULT GetFirstOption(const char* feature, char* buffer, DWORD bufferSize) override;
    BOOL IsStringCodeSetSupported() override;
    HRESULT GetUserMediaName(const WCHAR* displayName, WCHAR* buffer, DWORD bufferChars) override;
    LONG GetQuantizationFactor() override;
    LONG GetPrintRatePpm() override;
    HRESULT EnumResolutions(LONG* values, DWORD* count) override;
    HRESULT SyncEnhancedResolution(const char* resolution, char* enhanced, DWORD enhancedSize,
                                   BOOLEAN* changed) override;
    LONG GetLandscapeAngle() override;
    LONG GetMinimumPinCharacter() override;
    LONG GetMaximumPinCharacter() override;
    BOOLEAN GetShowCustomForms(const char* feature) override;
    HRESULT EnumOptionsWithPaperSizes(const WCHAR* feature, void* names, DWORD namesSize, DWORD* optionCount,
                                      DWORD* namesNeeded, POINT* sizes, DWORD sizesSize, DWORD* sizesNeeded,
                                      void* keywords, DWORD keywordsSize, DWORD* keywordsNeeded) override;
    HRESULT EnumOptionKeywordsAndNames(const WCHAR* feature, void* names, DWORD namesSize, DWORD* optionCount,
                                       DWORD* namesNeeded, void* keywords, DWORD keywordsSize,
                                       DWORD* keywordsNeeded) override;
    HRESULT ApplyPrinterLockSettings() override;
    HRESULT SetDisableInUiByName(const WCHAR* feature, BOOLEAN disable) override;
    HRESULT SetDisableInUiByIndex(LONG featureId, BOOLEAN disable) override;
    LONG GetPresetLockState() override;
    void DisablePresetFeaturesInUi() override;
    void RemoveLargePaperOptions(const char* feature) override;
    void ApplyA3EngineSetting() override;
    HRESULT GetOptionRcNameId(const char* feature, const char* option, WORD* value) override;
    HRESULT GetOptionUniresId(const char* feature, const char* option, WORD* value) override;
    HRESULT GetOptionPsId(const char* feature, const char* option, WORD* value) override;

    // Display names and resource strings of the tree layer (the document layer's stay reachable).
    // Texts are empty when nothing gives one.
    using GdlSnapshotBase::GetDmPaperValue;
    using GdlSnapshotBase::GetNodeDisplayName;
    using GdlSnapshotBase::LoadResourceString;
    std::u16string GetNodeDisplayName(const GdlFeature& feature);
    std::u16string GetNodeDisplayName(const GdlOption& option);
    // buffer holds kDisplayNameChars characters.
    HRESULT GetOptionDisplayNameAt(WCHAR* buffer, const WCHAR* feature, LONG index);
    LONG GetDmPaperValue(const char* feature, const WCHAR* option);
    std::u16string ResolveRcNameId(const std::u16string& feature, const std::u16string& option,
                                   const std::u16string& resourceId);
    std::u16string LoadResourceString(const std::u16string& feature, const std::u16string& key,
                                      const std::u16string& id);

    // The printer's forms as options of one feature of the tree, each named after its form, with
    // page sizes in the snapshot's units when asked. An existing option keeps its attributes.
    HRESULT AddFormsToFeature(const PrinterFormList* forms, const char* feature, bool withSizes);
    HRESULT AddFormOption(const char* feature, const FORM_INFO_1W* form, bool withSizes);

    // Fields after the base's. ownsTree: tree was built by this object and dies with it (a tree
    // shared by the owner context is only dropped).
    BOOLEAN ownsTree = 0;
    GdlTree* tree = nullptr;
};
