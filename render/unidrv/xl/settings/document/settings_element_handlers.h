// The element handlers of the document settings' paper, orientation, quality, layout, duplex,
// copies, PostScript, other-settings, reading-order and image-compression branches, beyond the
// families of settings_handler_families.h. Each is a SettingElementHandler reached only through
// the schema tables; each returns 0.
#pragma once

#include "settings/document/settings_dom_ref.h"
#include "settings/document/settings_schema.h"
#include "win/types.h"

#define PARVEX_SETTING_ELEMENT_HANDLER(name)                                                                       \
    LONG name(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,                 \
              const char* gpdKeyword, SettingValueMap valueMap, const SettingSchemaEntry* childTable, BOOL write, \
              LONG lockId, BOOL lockAware, IXMLDOMElement* lockDocument, const WCHAR* lockPath)

// Option variants.
PARVEX_SETTING_ELEMENT_HANDLER(ProcessPaperSizeElement);
PARVEX_SETTING_ELEMENT_HANDLER(ProcessFitToPageElement);
PARVEX_SETTING_ELEMENT_HANDLER(ProcessPagesPerSheetElement);
PARVEX_SETTING_ELEMENT_HANDLER(ProcessPosterSizeElement);
PARVEX_SETTING_ELEMENT_HANDLER(ProcessPrintTxtAsBlackElement);
PARVEX_SETTING_ELEMENT_HANDLER(ProcessDuplexTypeElement);
PARVEX_SETTING_ELEMENT_HANDLER(ProcessResolutionElement);
PARVEX_SETTING_ELEMENT_HANDLER(ProcessEnhancedResolutionElement);
// Field elements.
PARVEX_SETTING_ELEMENT_HANDLER(ProcessNumCopiesElement);
PARVEX_SETTING_ELEMENT_HANDLER(ProcessScalingElement);
PARVEX_SETTING_ELEMENT_HANDLER(ProcessJobImageCompressionQualityValueElement);
// `Normal` and `PagesPerSheetSetting`: the bit of PageLayoutFlags named by the row keyword.
PARVEX_SETTING_ELEMENT_HANDLER(ProcessPageLayoutFlagElement);
// Containers.
PARVEX_SETTING_ELEMENT_HANDLER(ProcessQualityElement);
PARVEX_SETTING_ELEMENT_HANDLER(ProcessImageCompressionElement);
PARVEX_SETTING_ELEMENT_HANDLER(ProcessPageLayoutElement);

// Calls the handler of every row of the child table with the element as parent; nothing without
// an element or a table.
void CallChildRows(const SettingsXmlContext* context, IXMLDOMElement* element, const SettingSchemaEntry* childTable,
                   BOOL write, BOOL lockAware, IXMLDOMElement* lockDocument);

// Export step of the option family: the selected option's word (created element, no `value` for
// an option the map lacks); nothing when GetOption gives no option.
void ExportOptionWord(const SettingsXmlContext* context, DomRef<IXMLDOMElement>& element, IXMLDOMElement* parent,
                      const WCHAR* elementName, const char* gpdKeyword, const OptionValueMapEntry* map);
// Import step of the option family: the option of the word (case counts), selected when the
// snapshot has it; the selected option, or null (a word left out is noted for the element).
const char* ImportOptionWord(const SettingsXmlContext* context, const WCHAR* elementName, const char* gpdKeyword,
                             const OptionValueMapEntry* map, const WCHAR* text);
