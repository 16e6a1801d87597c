/*
 * Moves settings between the XML document and the driver's DEVMODE by walking schema tables: a
 * container element is found below its parent, then each row of its child table has its handler
 * called with that element as the new parent. ProcessContainerElement has the handler signature
 * and leads back into ProcessSettingsElement, so nested containers recurse through the tables. The
 * page-layout walk enters a single group instead and leaves out its switch row. Both walks pass
 * the lock arguments on unchanged.
 */
#include "settings/document/settings_walker.h"

#include "settings/document/settings_dom.h"
#include "settings/document/settings_dom_ref.h"
#include "win/msxml.h"
#include "win/wstring.h"

namespace {

// The table must end with a row whose handler is null: no count is passed, so without it the loop
// would run past the array. Handler results are dropped, so one row cannot stop the rows after it.
void CallRowHandlers(const SettingsXmlContext* context, IXMLDOMElement* element, const SettingSchemaEntry* rows,
                     BOOL write, BOOL lockAware, IXMLDOMElement* lockDocument)
{
    for (const SettingSchemaEntry* row = rows; row->handler != nullptr; ++row) {
        row->handler(context, element, row->elementName, row->gpdKeyword, row->valueMap, row->childTable, write,
                     row->lockId, lockAware, lockDocument, row->lockPath);
    }
}

// The element names of the page-layout groups, by layout type; null for types without a group.
const WCHAR* PageLayoutGroupName(LONG layoutType)
{
    switch (layoutType) {
    case kPageLayoutNUp:
        return u"NUpSettings";
    case kPageLayoutBooklet:
        return u"BookletSettings";
    case kPageLayoutPoster:
        return u"PosterSettings";
    default:
        return nullptr;
    }
}

}  // namespace

LONG ProcessSettingsElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                            const SettingSchemaEntry* childTable, BOOL write, BOOL lockAware,
                            IXMLDOMElement* lockDocument)
{
    DomRef<IXMLDOMElement> element(FindChildElement(parent, elementName));
    // An import adds no element. On export the container has to exist before the rows run, because
    // it is the parent they are given.
    if (write && childTable != nullptr && !element) {
        element.reset(AppendChildElement(parent, elementName));
    }
    if (childTable != nullptr && element) {
        CallRowHandlers(context, element.get(), childTable, write, lockAware, lockDocument);
    }
    if (write && element) {
        // A container whose rows all stayed away leaves nothing behind.
        VARIANT_BOOL hasChildren = VARIANT_TRUE;
        // This has to wait until the rows have run. A failed call keeps the element, since only a
        // definite answer of no children removes it.
        if (SUCCEEDED(element->hasChildNodes(&hasChildren)) && hasChildren == VARIANT_FALSE) {
            parent->removeChild(element.get(), nullptr);
        }
    }
    return 0;
}

LONG ProcessPageLayoutSettings(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                               const SettingSchemaEntry* childTable, BOOL write, BOOL lockAware,
                               IXMLDOMElement* lockDocument, LONG layoutType)
{
    const WCHAR* groupName = PageLayoutGroupName(layoutType);
    if (groupName == nullptr) {
        return 0;
    }
    // Unlike ProcessSettingsElement, this walk creates neither the element nor the group on
    // export, and it removes neither when they are empty.
    DomRef<IXMLDOMElement> element(FindChildElement(parent, elementName));
    if (!element) {
        return 0;
    }
    DomRef<IXMLDOMElement> group(FindChildElement(element.get(), groupName));
    if (!group || childTable == nullptr) {
        return 0;
    }
    const SettingSchemaEntry* groupRows = nullptr;
    for (const SettingSchemaEntry* row = childTable; row->handler != nullptr; ++row) {
        // The null test guards wcscmp against rows without an element name. For layout type 1 the
        // row named NUpSettings matches, and its child table is what gets walked.
        if (row->elementName != nullptr && wcscmp(row->elementName, groupName) == 0) {
            groupRows = row->childTable;
            break;
        }
    }
    // The group's first row is its on/off switch; a table without it has nothing to skip to.
    if (groupRows == nullptr || groupRows->handler == nullptr) {
        return 0;
    }
    // When the group's table holds only the switch, groupRows + 1 is already the terminator and no
    // handler runs.
    CallRowHandlers(context, group.get(), groupRows + 1, write, lockAware, lockDocument);
    return 0;
}

LONG ProcessContainerElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                             const char* /*gpdKeyword*/, SettingValueMap /*valueMap*/,
                             const SettingSchemaEntry* childTable, BOOL write, LONG /*lockId*/, BOOL lockAware,
                             IXMLDOMElement* lockDocument, const WCHAR* /*lockPath*/)
{
    if (context == nullptr || context->devmodeContext == nullptr ||
        context->devmodeContext->privateDevmode == nullptr) {
        return 0;
    }
    return ProcessSettingsElement(context, parent, elementName, childTable, write, lockAware, lockDocument);
}
