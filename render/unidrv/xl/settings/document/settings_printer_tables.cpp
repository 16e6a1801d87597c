// Schema tables of the printer (device) settings: installable options, form-to-tray
// assignment, PostScript settings, printer-level account tracking and printer configuration,
// with their value maps.
#include "settings/document/settings_branch_handlers.h"
#include "settings/document/settings_handler_families.h"
#include "settings/document/settings_value_maps.h"
#include "settings/document/settings_walker.h"

namespace {

// ProcessPrinterByte reads this map in both directions, and the empty word ends its loop, so the
// closing row's 0 is never compared. A stored 2 is exported as PrintTime, and an imported
// "printtime" matches regardless of case and stores 2. The first row is also the export fallback:
// a missing value is read as 0, matches no row and comes out as Preferences, as would a stored 7.
// Reordering the rows therefore changes what an unset printer exports. An imported word that is
// not listed here is noted as ignored and leaves the stored byte alone.
constexpr IntValueMapEntry PrinterAccountTrackSourceMap[] = {
    {u"Preferences", 1}, {u"PrintTime", 2}, {u"Properties", 3}, {u"", 0}};

// Each row pairs the word used in the document with the option name used by the driver, and a row
// of two empty strings closes the map. The two sides happen to be equal here. The tray, bin,
// finishing and other installable rows all share this map, so a word added for one device becomes
// a word for all of them.
constexpr OptionValueMapEntry InstalledMap[] = {
    {u"NotInstalled", "NotInstalled"}, {u"Installed", "Installed"}, {u"", ""}};
// The two sides differ here: the document's On stands for PRINTER and Off for HOST, because the
// PrinterBasedCollate element asks a yes or no question while the JobCollationOrigin option names
// the place where collation happens. Swapping the right-hand names would invert the setting
// without any word becoming unknown.
constexpr OptionValueMapEntry CollationMap[] = {{u"Off", "HOST"}, {u"On", "PRINTER"}, {u"", ""}};
// Both protocol names are written in capitals on both sides. The left word belongs to the document
// format and the right one to the option, so either can change only together with its own
// counterpart.
constexpr OptionValueMapEntry OutputProtocolMap[] = {{u"ASCII", "ASCII"}, {u"BINARY", "BINARY"}, {u"", ""}};

// The document carries the same keyword as the DisplayLanguage option, not a locale code or a
// translated name. DEFAULT_LANGUAGE is an ordinary row, so leaving the choice at the default has a
// word of its own. Changing a left-hand word would stop documents that already contain it from
// matching its row. New languages go before the empty row that ends the map.
constexpr OptionValueMapEntry LanguageMap[] = {
    {u"DEFAULT_LANGUAGE", "DEFAULT_LANGUAGE"},
    {u"ARABIC", "ARABIC"},
    {u"CZECH", "CZECH"},
    {u"DANISH", "DANISH"},
    {u"DUTCH", "DUTCH"},
    {u"ENGLISH", "ENGLISH"},
    {u"FINNISH", "FINNISH"},
    {u"FRENCH", "FRENCH"},
    {u"GERMAN", "GERMAN"},
    {u"GREEK", "GREEK"},
    {u"HUNGARIAN", "HUNGARIAN"},
    {u"JAPANESE", "JAPANESE"},
    {u"KOREAN", "KOREAN"},
    {u"NORWEGAN", "NORWEGAN"},
    {u"POLISH", "POLISH"},
    {u"PORTBRZL", "PORTBRZL"},
    {u"ROMANIAN", "ROMANIAN"},
    {u"RUSSIAN", "RUSSIAN"},
    {u"CHI_SIMP", "CHI_SIMP"},
    {u"SPANISH", "SPANISH"},
    {u"SWEDISH", "SWEDISH"},
    {u"CHI_TRAD", "CHI_TRAD"},
    {u"TURKISH", "TURKISH"},
    {u"", ""},
};

}  // namespace

// The first string is the element name and the third column is the option keyword, and they need
// not agree: MultiPurpose maps to MPFeeder, ManualEnvelope to ManualEnv and Continuous to
// ContinuousFeeder. Renaming one side must leave the other as it is. There is no Tray1 row,
// although Tray1 does have a paper assignment in FormToTrayAssignmentSchema. The table carries no
// length, so new rows belong before kSchemaTableEnd.
const SettingSchemaEntry TraysSchema[] = {
    {u"Tray2", ProcessGpdOptionElement, "Tray2", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Trays/"},
    {u"Tray3", ProcessGpdOptionElement, "Tray3", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Trays/"},
    {u"Tray4", ProcessGpdOptionElement, "Tray4", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Trays/"},
    {u"Tray5", ProcessGpdOptionElement, "Tray5", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Trays/"},
    {u"Tray6", ProcessGpdOptionElement, "Tray6", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Trays/"},
    {u"Tray7", ProcessGpdOptionElement, "Tray7", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Trays/"},
    {u"MultiPurpose", ProcessGpdOptionElement, "MPFeeder", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Trays/"},
    {u"ManualEnvelope", ProcessGpdOptionElement, "ManualEnv", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Trays/"},
    {u"ManualFeeder", ProcessGpdOptionElement, "Manual", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Trays/"},
    {u"EnvelopeFeeder", ProcessGpdOptionElement, "Envelope", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Trays/"},
    {u"RFIDTray", ProcessGpdOptionElement, "TrayRFID", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Trays/"},
    {u"Continuous", ProcessGpdOptionElement, "ContinuousFeeder", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Trays/"},
    kSchemaTableEnd,
};

// Numbered bins follow one pattern, BinN to OutputExpander_N, so Bin12 selects OutputExpander_12.
// TopBin, RearBin and SideBin use their own names as keywords and have a null path where the
// numbered rows have the container path.
const SettingSchemaEntry BinsSchema[] = {
    {u"Bin1", ProcessGpdOptionElement, "OutputExpander_1", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Bins/"},
    {u"Bin2", ProcessGpdOptionElement, "OutputExpander_2", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Bins/"},
    {u"Bin3", ProcessGpdOptionElement, "OutputExpander_3", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Bins/"},
    {u"Bin4", ProcessGpdOptionElement, "OutputExpander_4", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Bins/"},
    {u"Bin5", ProcessGpdOptionElement, "OutputExpander_5", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Bins/"},
    {u"Bin6", ProcessGpdOptionElement, "OutputExpander_6", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Bins/"},
    {u"Bin7", ProcessGpdOptionElement, "OutputExpander_7", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Bins/"},
    {u"Bin8", ProcessGpdOptionElement, "OutputExpander_8", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Bins/"},
    {u"Bin9", ProcessGpdOptionElement, "OutputExpander_9", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Bins/"},
    {u"Bin10", ProcessGpdOptionElement, "OutputExpander_10", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Bins/"},
    {u"Bin11", ProcessGpdOptionElement, "OutputExpander_11", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Bins/"},
    {u"Bin12", ProcessGpdOptionElement, "OutputExpander_12", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Bins/"},
    {u"Bin13", ProcessGpdOptionElement, "OutputExpander_13", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Bins/"},
    {u"Bin14", ProcessGpdOptionElement, "OutputExpander_14", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Bins/"},
    {u"Bin15", ProcessGpdOptionElement, "OutputExpander_15", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Bins/"},
    {u"Bin16", ProcessGpdOptionElement, "OutputExpander_16", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Bins/"},
    {u"Bin17", ProcessGpdOptionElement, "OutputExpander_17", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Bins/"},
    {u"Bin18", ProcessGpdOptionElement, "OutputExpander_18", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Bins/"},
    {u"Bin19", ProcessGpdOptionElement, "OutputExpander_19", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Bins/"},
    {u"Bin20", ProcessGpdOptionElement, "OutputExpander_20", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/Bins/"},
    {u"TopBin", ProcessGpdOptionElement, "TopBin", InstalledMap, nullptr, kNoLockId, nullptr},
    {u"RearBin", ProcessGpdOptionElement, "RearBin", InstalledMap, nullptr, kNoLockId, nullptr},
    {u"SideBin", ProcessGpdOptionElement, "SideBin", InstalledMap, nullptr, kNoLockId, nullptr},
    kSchemaTableEnd,
};

// The path column spells out the containers above each row, starting below the printer settings
// root and ending in a slash. It is plain text and is not derived from the nesting, so moving this
// table under another parent means editing the path in each row as well.
const SettingSchemaEntry FinishingOptionsSchema[] = {
    {u"Offset", ProcessGpdOptionElement, "Offset", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/FinishingOptions/"},
    {u"Staple", ProcessGpdOptionElement, "Staple", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/FinishingOptions/"},
    {u"HolePunch", ProcessGpdOptionElement, "HolePunch", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/FinishingOptions/"},
    {u"Fold", ProcessGpdOptionElement, "Fold", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/FinishingOptions/"},
    kSchemaTableEnd,
};

// Two kinds of row are mixed here. A container row has an empty keyword, an empty value map and a
// child table, while a setting row has a keyword and a map but no children. HardDisk has the shape
// of an ordinary installable option but goes through its own handler, so it must not be folded
// into the generic ProcessGpdOptionElement rows.
const SettingSchemaEntry InstallableOptionsSchema[] = {
    {u"Trays", ProcessDeviceContainerElement, "", {}, TraysSchema, kNoLockId, nullptr},
    {u"DuplexUnit", ProcessGpdOptionElement, "Duplexer", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/"},
    {u"Flash", ProcessGpdOptionElement, "Flash", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/"},
    {u"HardDisk", ProcessHardDiskElement, "HardDisk", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/"},
    {u"Bins", ProcessDeviceContainerElement, "", {}, BinsSchema, kNoLockId, nullptr},
    {u"FinishingOptions", ProcessDeviceContainerElement, "", {}, FinishingOptionsSchema, kNoLockId, nullptr},
    {u"Fax", ProcessGpdOptionElement, "Fax", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/"},
    {u"FaxOnly", ProcessGpdOptionElement, "FaxOnly", InstalledMap, nullptr, kNoLockId, u"InstallableOptions/"},
    kSchemaTableEnd,
};

// Every row takes a paper size from the shared TrayPaperSizeMap, including UsePrinterSettings,
// which despite its name is not an on/off value. The keywords are separate options from the
// installed-tray ones: the multi-purpose feeder is MPFeeder in TraysSchema but MPFeederPaperSize
// here. A tray added to one table therefore needs its own row and keyword in the other.
const SettingSchemaEntry FormToTrayAssignmentSchema[] = {
    {u"UsePrinterSettings", ProcessTrayPaperElement, "UsePrinterSettingsPaperSize", TrayPaperSizeMap, nullptr, kNoLockId, u"FormToTrayAssignment/"},
    {u"Tray1Settings", ProcessTrayPaperElement, "Tray1PaperSize", TrayPaperSizeMap, nullptr, kNoLockId, u"FormToTrayAssignment/"},
    {u"Tray2Settings", ProcessTrayPaperElement, "Tray2PaperSize", TrayPaperSizeMap, nullptr, kNoLockId, u"FormToTrayAssignment/"},
    {u"Tray3Settings", ProcessTrayPaperElement, "Tray3PaperSize", TrayPaperSizeMap, nullptr, kNoLockId, u"FormToTrayAssignment/"},
    {u"Tray4Settings", ProcessTrayPaperElement, "Tray4PaperSize", TrayPaperSizeMap, nullptr, kNoLockId, u"FormToTrayAssignment/"},
    {u"Tray5Settings", ProcessTrayPaperElement, "Tray5PaperSize", TrayPaperSizeMap, nullptr, kNoLockId, u"FormToTrayAssignment/"},
    {u"Tray6Settings", ProcessTrayPaperElement, "Tray6PaperSize", TrayPaperSizeMap, nullptr, kNoLockId, u"FormToTrayAssignment/"},
    {u"Tray7Settings", ProcessTrayPaperElement, "Tray7PaperSize", TrayPaperSizeMap, nullptr, kNoLockId, u"FormToTrayAssignment/"},
    {u"MultiPurposeSettings", ProcessTrayPaperElement, "MPFeederPaperSize", TrayPaperSizeMap, nullptr, kNoLockId, u"FormToTrayAssignment/"},
    {u"ManualPaperSettings", ProcessTrayPaperElement, "ManualPaperSize", TrayPaperSizeMap, nullptr, kNoLockId, u"FormToTrayAssignment/"},
    {u"ManualEnvelopeSettings", ProcessTrayPaperElement, "ManualEnvelopePaperSize", TrayPaperSizeMap, nullptr, kNoLockId, u"FormToTrayAssignment/"},
    {u"EnvelopeSettings", ProcessTrayPaperElement, "EnvelopePaperSize", TrayPaperSizeMap, nullptr, kNoLockId, u"FormToTrayAssignment/"},
    {u"ContinuousSettings", ProcessTrayPaperElement, "ContinuousFeederPaperSize", TrayPaperSizeMap, nullptr, kNoLockId, u"FormToTrayAssignment/"},
    kSchemaTableEnd,
};

// PSMemory has an empty value map, so its handler gets no word list to translate through, unlike
// the other three rows, which choose between fixed words. Its keyword starts with a percent sign
// that is part of the string and has to be kept.
const SettingSchemaEntry PostScriptSettingsSchema[] = {
    {u"PSMemory", ProcessPSMemoryElement, "%PSMemory", {}, nullptr, kNoLockId, u"PostScriptSettings/"},
    {u"OutputProtocol", ProcessGpdOptionElement, "JobOutputProtocol", OutputProtocolMap, nullptr, kNoLockId, u"PostScriptSettings/"},
    {u"SendCtrlDAtStart", ProcessGpdOptionElement, "JobCtrlDAtStart", OnOffMap, nullptr, kNoLockId, u"PostScriptSettings/"},
    {u"SendCtrlDAtEnd", ProcessGpdOptionElement, "JobCtrlDAtEnd", OnOffMap, nullptr, kNoLockId, u"PostScriptSettings/"},
    kSchemaTableEnd,
};

// Reached only through the FaxSettings row, whose handler does nothing.
const SettingSchemaEntry FaxSettingsSchema[] = {
    {u"DestinationFaxNumber", BranchNoOpElement, "", {}, nullptr, kNoLockId, u"FaxSettings/"},
    {u"DialingPrefix", BranchNoOpElement, "", {}, nullptr, kNoLockId, u"FaxSettings/"},
    {u"AlwaysUseProperties", BranchNoOpElement, "", FalseTrueMap, nullptr, kNoLockId, u"FaxSettings/"},
    kSchemaTableEnd,
};

// The keyword column is empty because each handler passes its own printer data name, which can
// differ from the element: AccountTrackingQuotaOn uses AccountTrackEnable and
// AccountTrackDeptNumber uses AccountTrackDepartmentNumber. The first four rows need a map with
// numbers, since ProcessPrinterByte returns at once without one and the setting would be neither
// exported nor imported. The three text rows use no map; their limit is a capacity that counts the
// terminator, so a user name of 64 characters is accepted and one of 65 is refused, and for the
// two numbers the limit is 32.
const SettingSchemaEntry PrinterAccountTrackingQuotaSchema[] = {
    {u"AccountTrackingQuotaOn", ProcessAccountTrackingQuotaOnElement, "", FalseTrueMap, nullptr, kNoLockId, u"AccountTrackingQuota/"},
    {u"AccountTrackSource", ProcessPrinterAccountTrackSourceElement, "", PrinterAccountTrackSourceMap, nullptr, kNoLockId, u"AccountTrackingQuota/"},
    {u"AccountTrackKeepSettings", ProcessPrinterAccountTrackKeepSettingsElement, "", FalseTrueMap, nullptr, kNoLockId, u"AccountTrackingQuota/"},
    {u"AccountTrackUseLoggedUserName", ProcessPrinterAccountTrackUseLoggedUserNameElement, "", FalseTrueMap, nullptr, kNoLockId, u"AccountTrackingQuota/"},
    {u"AccountTrackUserName", ProcessPrinterAccountTrackUserNameElement, "", {}, nullptr, kNoLockId, u"AccountTrackingQuota/"},
    {u"AccountTrackAccountNumber", ProcessPrinterAccountTrackAccountNumberElement, "", {}, nullptr, kNoLockId, u"AccountTrackingQuota/"},
    {u"AccountTrackDeptNumber", ProcessPrinterAccountTrackDeptNumberElement, "", {}, nullptr, kNoLockId, u"AccountTrackingQuota/"},
    kSchemaTableEnd,
};

// The element and the option differ in two of these rows: ConfigurationFromPrinter maps to
// UpdateConfigurationFromPrinter and AutoBidi to AutoAskPrinter. A search for the document's name
// will therefore not find the driver option except through this table.
const SettingSchemaEntry PrinterConfigurationSchema[] = {
    {u"ConfigurationFromPrinter", ProcessGpdOptionElement, "UpdateConfigurationFromPrinter", OnOffMap, nullptr, kNoLockId, u"PrinterConfiguration/"},
    {u"AutoBidi", ProcessGpdOptionElement, "AutoAskPrinter", OnOffMap, nullptr, kNoLockId, u"PrinterConfiguration/"},
    {u"UpdateOnPortChange", ProcessGpdOptionElement, "UpdateOnPortChange", OnOffMap, nullptr, kNoLockId, u"PrinterConfiguration/"},
    kSchemaTableEnd,
};

// This is the root that links the tables above into one tree. Settings placed directly under it
// have an empty path, as no container precedes them, while the container rows have a null one.
// FormToTrayAssignment and AccountTrackingQuota have container handlers of their own, so switching
// them to ProcessDeviceContainerElement would bypass those. Language likewise keeps its own
// handler even though its row looks like a plain option with a map.
const SettingSchemaEntry PrinterSettingsSchema[] = {
    {u"InstallableOptions", ProcessDeviceContainerElement, "", {}, InstallableOptionsSchema, kNoLockId, nullptr},
    {u"FormToTrayAssignment", ProcessFormToTrayAssignmentElement, "", {}, FormToTrayAssignmentSchema, kNoLockId, nullptr},
    {u"PostScriptSettings", ProcessDeviceContainerElement, "", {}, PostScriptSettingsSchema, kNoLockId, nullptr},
    {u"FaxSettings", BranchNoOpElement, "", {}, FaxSettingsSchema, kNoLockId, nullptr},
    {u"AccountTrackingQuota", ProcessPrinterAccountTrackingQuotaElement, "", {}, PrinterAccountTrackingQuotaSchema, kNoLockId, nullptr},
    {u"PrinterConfiguration", ProcessDeviceContainerElement, "", {}, PrinterConfigurationSchema, kNoLockId, nullptr},
    {u"PageProtect", ProcessGpdOptionElement, "PageProtect", OnOffMap, nullptr, kNoLockId, u""},
    {u"PrinterBasedCollate", ProcessGpdOptionElement, "JobCollationOrigin", CollationMap, nullptr, kNoLockId, u""},
    {u"A4Width", ProcessGpdOptionElement, "A4Width", OnOffMap, nullptr, kNoLockId, u""},
    {u"ShowAllSystemForms", ProcessGpdOptionElement, "ShowAllSystemForms", OnOffMap, nullptr, kNoLockId, u""},
    {u"Language", ProcessLanguageElement, "DisplayLanguage", LanguageMap, nullptr, kNoLockId, u""},
    {u"JobEnableJPEGPassThrough", ProcessGpdOptionElement, "JobEnableJPEGPassThrough", OnOffMap, nullptr, kNoLockId, u""},
    kSchemaTableEnd,
};
