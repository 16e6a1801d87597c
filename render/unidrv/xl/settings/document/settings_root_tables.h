// The schema tables of the settings document: the four roots (a caller picks one and the element
// under which it is processed) and every table below the document-settings branches for paper,
// orientation, quality, layout, duplex, copies, PostScript, other settings, reading order and
// image compression. Child tables are shared where the same group appears under two roots.
#pragma once

#include "settings/document/settings_schema.h"

// The printer (device) settings root.
extern const SettingSchemaEntry PrinterSettingsSchema[];
extern const SettingSchemaEntry DocumentSettingsSchema[];
extern const SettingSchemaEntry PaperSettingsSchema[];
extern const SettingSchemaEntry ResizingSchema[];
extern const SettingSchemaEntry MoreInputOptionsSchema[];
extern const SettingSchemaEntry FrontCoverSchema[];
extern const SettingSchemaEntry FirstPageSchema[];
extern const SettingSchemaEntry LastPageSchema[];
extern const SettingSchemaEntry BackCoverSchema[];
extern const SettingSchemaEntry PageOrientationSchema[];
extern const SettingSchemaEntry QualitySchema[];
extern const SettingSchemaEntry ColorInformationSchema[];
extern const SettingSchemaEntry RGBCorrectionSchema[];
extern const SettingSchemaEntry GrayCorrectionSchema[];
extern const SettingSchemaEntry ColorCorrectionSchema[];
extern const SettingSchemaEntry ColorBalanceSchema[];
extern const SettingSchemaEntry TonerDarknessSettingSchema[];
extern const SettingSchemaEntry PageLayoutSchema[];
extern const SettingSchemaEntry NUpSettingsSchema[];
extern const SettingSchemaEntry BookletSettingsSchema[];
extern const SettingSchemaEntry PosterSettingsSchema[];
extern const SettingSchemaEntry DuplexSchema[];
extern const SettingSchemaEntry CopiesSchema[];
extern const SettingSchemaEntry PostScriptSchema[];
extern const SettingSchemaEntry OtherSettingsSchema[];
extern const SettingSchemaEntry NaturalReadingOrderSchema[];
extern const SettingSchemaEntry ImageCompressionSchema[];
extern const SettingSchemaEntry LayoutDuplexSettingsSchema[];
extern const SettingSchemaEntry PartialPageLayoutSchema[];
extern const SettingSchemaEntry PartialNUpSettingsSchema[];
extern const SettingSchemaEntry PartialPosterSettingsSchema[];
extern const SettingSchemaEntry PartialDuplexSchema[];
extern const SettingSchemaEntry QualitySettingsSchema[];
