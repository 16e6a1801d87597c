// One model selection's working object: the loaded printer database, the bidirectional DLL and
// its instance, the model name that the patch steps use and the name the printer reported, and
// the patch steps over the snapshot's document. It lives for one selection, preset step or user
// customisation and is deleted before that call returns.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "capability/model/model_xpath.h"
#include "win/types.h"

class GdlSnapshotBase;
struct IXMLDOMDocument2;
struct IXMLDOMNode;
struct PrinterFormList;
struct FORM_INFO_1W;

// The bidirectional DLL's exports.
using GetBidiInstanceProc = ULONG_PTR (*)(HANDLE printer, ULONG_PTR context);
using FreeBidiInstanceProc = void (*)(ULONG_PTR instance);
using GetBidiTextProc = const WCHAR* (*)(ULONG_PTR instance);
using GetBidiFlagProc = INT (*)(ULONG_PTR instance);

// The model names the fallback rules choose, and the generic models' names in the database.
inline constexpr std::u16string_view kGenericMonoModel = u"GenericMono";
inline constexpr std::u16string_view kGenericColorModel = u"GenericColor";

// Longest name taken from the DLL, in characters without the terminator.
inline constexpr size_t kMaxBidiNameChars = 259;
// Capacity of a model name buffer, terminator included.
inline constexpr size_t kModelNameBufferChars = 260;

class PrinterDatabase {
public:
    explicit PrinterDatabase(GdlSnapshotBase& snapshot);
    virtual ~PrinterDatabase();
    PrinterDatabase(const PrinterDatabase&) = delete;
    PrinterDatabase& operator=(const PrinterDatabase&) = delete;

    // Loading the database (the sibling file beside Parvex, or a given path).
    HRESULT LoadDatabase();
    HRESULT LoadDatabaseFile(const std::u16string& path);
    bool IsMonoOnlyDatabase();

    // Decides the model and patches the document. detected: the printer reported the model.
    // path: the database file, empty for the sibling file. name (kModelNameBufferChars, or null)
    // receives the model name. Always S_OK.
    HRESULT ConfigureForModel(bool* detected, const std::u16string& path, WCHAR* name, bool useGenericModel);
    // Both names become the given name.
    void SetModelName(std::u16string_view name);
    HRESULT DetectModelName();
    // The database's Printer name for the name (its own name or an alias), rewritten in place.
    // True for an empty name or without a database (unchanged); false when the name is unknown.
    bool CanonicalizeModelName(std::u16string& name);
    void CanonicalizeStoredModelName();

    // The bidirectional DLL: loaded beside Parvex by full path only, freed with every instance.
    void LoadBidiModule();
    void ResolveBidiExports();
    // The text the DLL reports (series first, else a non-empty model); none otherwise.
    std::optional<std::u16string> ReportedText();
    void UnloadBidiModule();
    // Whether the printer answers: IsBidiAvailable gives exactly 1. The one rule for every step
    // that asks the printer.
    bool PrinterAnswers();
    // Whether the generic model decided is the colour one (the database may know it under its
    // own name); without a model, whether the database has a colour model at all.
    bool IsGenericColorModel();
    // Which generic model the model decided is, whatever path reached it: a fallback, a choice by
    // hand (by code or by name), or a printer reporting it; none for any other model.
    enum class GenericModel { None, Mono, Color };
    GenericModel DecidedGenericModel();

    // Document edits. A new element is in the GDL namespace and has no parent until appended.
    HRESULT CreateGdlElement(std::u16string_view name, DomRef<IXMLDOMNode>* node);
    HRESULT AppendGdlElement(IXMLDOMNode* parent, std::u16string_view name, DomRef<IXMLDOMNode>* node);
    HRESULT SetElementAttribute(IXMLDOMNode* element, std::u16string_view name, std::u16string_view text);
    HRESULT CopyChildNodes(IXMLDOMNode* target, IXMLDOMNode* source);
    // A GDL_ATTRIBUTE element with Name, xsi:type and typed value, appended to the parent.
    HRESULT AppendTypedAttribute(IXMLDOMNode* parent, std::u16string_view name, std::u16string_view type,
                                 std::u16string_view value);

    // Features and quality.
    HRESULT BuildPrintQualityPresets();
    HRESULT FixPresetSettings();
    HRESULT FilterFeatures();
    HRESULT FilterFeature(std::u16string_view prefix, std::u16string_view feature, const char* const* candidates);
    HRESULT FilterFeatureOptions(std::u16string_view feature, const char* const* candidates);
    HRESULT ApplyQualityPresets(std::u16string_view path, std::u16string_view feature);
    HRESULT CopyPresetSetting(std::u16string_view preset, std::u16string_view option, std::u16string_view path,
                              std::u16string_view feature);
    HRESULT FilterInstallableOptions(std::u16string_view prefix);

    // Values.
    HRESULT CopyDatabaseValue(const XPath& elements, std::u16string_view model, const XPath& target);
    HRESULT ApplyCustomPaperLimits();
    HRESULT ApplyEnvelopeSettings();
    HRESULT ApplyWebId();
    HRESULT ApplyPrintSpeed();
    HRESULT ApplyDeviceId();
    HRESULT ApplyStringCodeSet();
    HRESULT ApplyPsDuplexCommand();
    HRESULT ApplyUiFlag(std::u16string_view flagPath, std::u16string_view attributePath);
    HRESULT ApplyPinLimits();
    HRESULT ApplyDuplexBinding();

    // Resolutions.
    HRESULT ApplyPageResolutionDefault();
    bool HasEnhancedResolution();
    HRESULT FilterResolutions();
    HRESULT SyncResolutionDefault();

    // User customisations.
    HRESULT UpdateGpdFileVersion();
    HRESULT SetOptionUserName(std::u16string_view feature, std::u16string_view option, std::u16string_view name);
    HRESULT ApplyUserMediaNames();
    HRESULT ApplyUserOutputBinNames();
    HRESULT AddCustomForms(const PrinterFormList* forms);
    HRESULT AddFormsToFeature(const PrinterFormList& forms, std::u16string_view feature, bool withSizes);
    HRESULT AddFormOption(IXMLDOMNode* featureNode, std::u16string_view feature, const FORM_INFO_1W& form,
                          bool withSizes);

    // The snapshot's document (null when it holds none) and the database's.
    IXMLDOMDocument2* Document() const;

    IXMLDOMDocument2* database = nullptr;  // one owned reference
    HANDLE printer = nullptr;              // not owned
    GdlSnapshotBase* snapshot = nullptr;   // not owned
    HMODULE bidiModule = nullptr;          // owned
    ULONG_PTR bidiInstance = 0;            // owned
    GetBidiTextProc getPrinterModel = nullptr;
    GetBidiTextProc getPrinterSeries = nullptr;
    GetBidiFlagProc isColorPrinter = nullptr;
    GetBidiFlagProc isBidiAvailable = nullptr;
    std::optional<std::u16string> modelName;
    std::optional<std::u16string> reportedName;
    // The reported text that decided the model (DetectModelName found the model by it); it is the
    // name recorded for an automatic detection, so the DLL is not asked a second time.
    std::optional<std::u16string> decidingName;
    bool hasEnhancedResolution = false;
    bool isGenericModel = false;

private:
    // A global boolean attribute of the root from the first database element of the leaf.
    HRESULT ApplyGlobalBoolean(std::u16string_view leaf, std::u16string_view attribute, bool listedRule);
    // The database's Printer element for a name (its own name, else an alias).
    DomRef<IXMLDOMNode> FindPrinterEntry(std::u16string_view name, bool* queryFailed);
    // The feature's *DefaultOption text in the snapshot.
    std::optional<std::u16string> DefaultOption(std::u16string_view feature);
    void RepairCurrentOption(std::u16string_view databaseFeature, std::u16string_view snapshotFeature,
                             const char* const* candidates);
};
