// The finishing, watermark, overlay, held-job, output-bin-name, fax, account-tracking and RFID
// branches of the document settings, and the printer (device) settings root: their schema
// tables and the handlers the tables name. Every handler is a SettingElementHandler reached only
// through the tables; each returns 0.
#pragma once

#include "settings/devmode/feature_lock_state.h"
#include "settings/document/settings_branch_families.h"
#include "settings/document/settings_schema.h"
#include "win/types.h"

struct IXMLDOMElement;

// Child tables of the document settings rows FinishingSettings, Watermark, Overlay, PrintAndHold,
// Fax, AccountTrackingSettings and RFID (BinNames has none), and the tables below them.
extern const SettingSchemaEntry FinishingSettingsSchema[];
extern const SettingSchemaEntry WatermarkSchema[];
extern const SettingSchemaEntry OverlaySchema[];
extern const SettingSchemaEntry PrintAndHoldSchema[];
extern const SettingSchemaEntry FaxSchema[];
extern const SettingSchemaEntry CoverPageSchema[];
extern const SettingSchemaEntry AccountTrackingSettingsSchema[];
extern const SettingSchemaEntry AccountTrackingSchema[];
extern const SettingSchemaEntry AccountTrackingQuotaSchema[];
extern const SettingSchemaEntry RFIDSchema[];

// The printer settings root and its tables.
extern const SettingSchemaEntry PrinterSettingsSchema[];
extern const SettingSchemaEntry InstallableOptionsSchema[];
extern const SettingSchemaEntry TraysSchema[];
extern const SettingSchemaEntry BinsSchema[];
extern const SettingSchemaEntry FinishingOptionsSchema[];
extern const SettingSchemaEntry FormToTrayAssignmentSchema[];
extern const SettingSchemaEntry PostScriptSettingsSchema[];
extern const SettingSchemaEntry FaxSettingsSchema[];
extern const SettingSchemaEntry PrinterAccountTrackingQuotaSchema[];
extern const SettingSchemaEntry PrinterConfigurationSchema[];

// Handlers of document settings rows.
BRANCH_ELEMENT_HANDLER(ProcessOverlayElement);
BRANCH_ELEMENT_HANDLER(ProcessPrintAndHoldElement);
BRANCH_ELEMENT_HANDLER(ProcessBinNamesElement);
BRANCH_ELEMENT_HANDLER(ProcessAccountTrackingSettingsElement);
BRANCH_ELEMENT_HANDLER(ProcessRFIDElement);
// Below them.
BRANCH_ELEMENT_HANDLER(ProcessWatermarkPagesElement);
BRANCH_ELEMENT_HANDLER(ProcessWatermark1NameElement);
BRANCH_ELEMENT_HANDLER(ProcessWatermark2NameElement);
BRANCH_ELEMENT_HANDLER(ProcessPinElement);
BRANCH_ELEMENT_HANDLER(ProcessAccountTrackingElement);
BRANCH_ELEMENT_HANDLER(ProcessAccountTrackingQuotaElement);
BRANCH_ELEMENT_HANDLER(ProcessAccountIdListElement);
BRANCH_ELEMENT_HANDLER(ProcessUserNameListElement);
BRANCH_ELEMENT_HANDLER(ProcessAccountNumberListElement);
BRANCH_ELEMENT_HANDLER(ProcessDepartmentNumberListElement);

// Handlers of the printer settings.
BRANCH_ELEMENT_HANDLER(ProcessDeviceContainerElement);
BRANCH_ELEMENT_HANDLER(ProcessFormToTrayAssignmentElement);
BRANCH_ELEMENT_HANDLER(ProcessPrinterAccountTrackingQuotaElement);
BRANCH_ELEMENT_HANDLER(ProcessHardDiskElement);
BRANCH_ELEMENT_HANDLER(ProcessLanguageElement);
BRANCH_ELEMENT_HANDLER(ProcessTrayPaperElement);
BRANCH_ELEMENT_HANDLER(ProcessPSMemoryElement);
BRANCH_ELEMENT_HANDLER(ProcessAccountTrackingQuotaOnElement);
BRANCH_ELEMENT_HANDLER(ProcessPrinterAccountTrackSourceElement);
BRANCH_ELEMENT_HANDLER(ProcessPrinterAccountTrackKeepSettingsElement);
BRANCH_ELEMENT_HANDLER(ProcessPrinterAccountTrackUseLoggedUserNameElement);
BRANCH_ELEMENT_HANDLER(ProcessPrinterAccountTrackUserNameElement);
BRANCH_ELEMENT_HANDLER(ProcessPrinterAccountTrackAccountNumberElement);
BRANCH_ELEMENT_HANDLER(ProcessPrinterAccountTrackDeptNumberElement);

// With "Fax" and "FaxOnly" both "Installed", one of them becomes "NotInstalled": "Fax" when
// `FaxOnly` is locked "global" and `Fax` exactly "unlocked" in the element, else "FaxOnly".
void ReconcileFaxInstallableOptions(const SettingsXmlContext* context, IXMLDOMElement* installableOptions);

// A held-job PIN the printer takes: exactly four characters, each a digit between the snapshot's
// lowest and highest PIN digit when 0 <= lowest <= highest <= 9, else between 0 and 9.
bool IsValidPin(const SettingsXmlContext* context, const WCHAR* pin);

// The element's on-flag (`value` "True", case ignored) and lock state (`locked` "global" or
// "local", case ignored); off and unlocked without an element.
void ReadElementStateForValue(IXMLDOMElement* element, bool* on, LockState* state);
