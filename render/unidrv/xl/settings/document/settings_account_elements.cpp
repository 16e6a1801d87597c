// Account-tracking and RFID containers of the document settings: each exports only where the
// printer has the feature behind it.
#include "capability/snapshot/gdl_snapshot.h"
#include "settings/document/settings_branch_handlers.h"
#include "settings/document/settings_dom.h"
#include "settings/document/settings_option_presence.h"
#include "settings/document/settings_walker.h"
#include "win/errors.h"
#include "win/msxml.h"

// The option is asked for only on export. An import needs just the private record, so the element
// is still processed on a printer without account tracking.
BRANCH_ELEMENT_HANDLER(ProcessAccountTrackingSettingsElement)
{
    if (PrivateRecordOf(context) == nullptr || (write && !HasAccountTrackOption(context))) {
        return 0;
    }
    return ProcessSettingsElement(context, parent, elementName, childTable, write, lockAware, lockDocument);
}

BRANCH_ELEMENT_HANDLER(ProcessAccountTrackingElement)
{
    if (PrivateRecordOf(context) == nullptr) {
        return 0;
    }
    if (write) {
        GdlSnapshot* snapshot = SnapshotOf(context);
        // Only S_OK counts as present; S_FALSE, though a success code, skips the export just as a
        // missing snapshot does.
        if (snapshot == nullptr || snapshot->OptionExists("AccountTrackOption", "AccountTrackOptionA", 0) != S_OK) {
            return 0;
        }
    }
    return ProcessSettingsElement(context, parent, elementName, childTable, write, lockAware, lockDocument);
}

// Calls its rows itself and, unlike the walker, keeps an element left empty.
BRANCH_ELEMENT_HANDLER(ProcessAccountTrackingQuotaElement)
{
    if (context == nullptr) {
        return 0;
    }
    if (write) {
        if (!HasAccountTrackOptionB(context)) {
            return 0;
        }
        // The element is found or appended before its rows run, which is why it stays even if none
        // of them writes. What the rows return is not passed on: this handler returns 0 on each
        // path.
        DomRef<IXMLDOMElement> element = BranchFindOrAppend(parent, elementName);
        CallChildRows(context, element.get(), childTable, write, lockAware, lockDocument);
        return 0;
    }
    // Import only looks the element up and, unlike the export, does not append one.
    DomRef<IXMLDOMElement> element(FindChildElement(parent, elementName));
    CallChildRows(context, element.get(), childTable, write, lockAware, lockDocument);
    return 0;
}

// Export needs a snapshot that reports the TrayRFID feature with S_OK; import skips that test and
// depends on the private record alone.
BRANCH_ELEMENT_HANDLER(ProcessRFIDElement)
{
    if (PrivateRecordOf(context) == nullptr) {
        return 0;
    }
    if (write) {
        GdlSnapshot* snapshot = SnapshotOf(context);
        if (snapshot == nullptr || snapshot->FeatureExists("TrayRFID") != S_OK) {
            return 0;
        }
    }
    return ProcessSettingsElement(context, parent, elementName, childTable, write, lockAware, lockDocument);
}
