// The printer (device) settings root, empty until its branches are built: an export of it writes
// the bare root element and an import of it takes nothing.
#include "settings/document/settings_root_tables.h"

const SettingSchemaEntry PrinterSettingsSchema[] = {
    kSchemaTableEnd,
};
