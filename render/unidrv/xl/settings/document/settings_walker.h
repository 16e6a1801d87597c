// The walker of the settings XML document: one container element and its child table, row by row
// in table order, each row's handler moving its own setting. The walk follows the schema, never
// the document, so a document's shape cannot make it go deeper or longer than the tables.
#pragma once

#include "settings/document/settings_schema.h"
#include "win/types.h"

struct IXMLDOMElement;

// Finds the named element below the parent (on export, creates it when the row has a child table)
// and calls the handler of every child row up to the first row without one. On export an element
// left without child nodes is removed again, attributes notwithstanding. Returns 0.
LONG ProcessSettingsElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                            const SettingSchemaEntry* childTable, BOOL write, BOOL lockAware,
                            IXMLDOMElement* lockDocument);

// Page-layout types, in the order of the page-layout selection.
inline constexpr LONG kPageLayoutNone = -1;
inline constexpr LONG kPageLayoutNormal = 0;
inline constexpr LONG kPageLayoutNUp = 1;
inline constexpr LONG kPageLayoutBooklet = 2;
inline constexpr LONG kPageLayoutPoster = 3;
inline constexpr LONG kPageLayoutMirror = 4;

// The settings of one page-layout group ("NUpSettings", "BookletSettings", "PosterSettings" below
// the named element), from the second row of the group's table on: the first row is the group's
// on/off switch, which the page-layout selection handles. `childTable` is the table that holds the
// group rows. Normal, mirror, none and unknown types have no group. Returns 0.
LONG ProcessPageLayoutSettings(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                               const SettingSchemaEntry* childTable, BOOL write, BOOL lockAware,
                               IXMLDOMElement* lockDocument, LONG layoutType);

// The handler of plain container rows: ProcessSettingsElement, given a context whose DEVMODE
// context holds a PrivateDevmode; otherwise nothing.
LONG ProcessContainerElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                             const char* gpdKeyword, SettingValueMap valueMap, const SettingSchemaEntry* childTable,
                             BOOL write, LONG lockId, BOOL lockAware, IXMLDOMElement* lockDocument,
                             const WCHAR* lockPath);
