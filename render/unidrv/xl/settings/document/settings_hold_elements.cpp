// Held-job elements of the document settings: the container that sets the job's hold mode once
// its children are in, and the PIN, which never leaves the DEVMODE.
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "settings/devmode/held_job_mode.h"
#include "settings/document/settings_branch_handlers.h"
#include "settings/document/settings_dom.h"
#include "settings/document/settings_lock_rules.h"
#include "settings/document/settings_walker.h"
#include "settings/text/default_pin.h"
#include "settings/text/pin_text.h"
#include "win/errors.h"
#include "win/msxml.h"
#include "win/wstring.h"

namespace {

constexpr BYTE kHoldConfidential = 0;
constexpr LONG kLowestPinDigit = 0;
constexpr LONG kHighestPinDigit = 9;

// A stored PIN that still decodes to one the printer takes.
bool HasValidStoredPin(const SettingsXmlContext* context, const PrivateDevmode& record)
{
    WCHAR decoded[kDecodedPinCapacity] = {};
    return DecodePinText(record.Pin, decoded) && IsValidPin(context, decoded);
}

}  // namespace

bool IsValidPin(const SettingsXmlContext* context, const WCHAR* pin)
{
    if (pin == nullptr || wcsnlen(pin, kHeldJobPinLength + 1) != kHeldJobPinLength) {
        return false;
    }
    LONG lowest = kLowestPinDigit;
    LONG highest = kHighestPinDigit;
    if (GdlSnapshot* snapshot = SnapshotOf(context)) {
        const LONG minimum = snapshot->GetMinimumPinCharacter();
        const LONG maximum = snapshot->GetMaximumPinCharacter();
        // Bounds that are no digits, or that leave no digit between them, are not the printer's.
        if (kLowestPinDigit <= minimum && minimum <= maximum && maximum <= kHighestPinDigit) {
            lowest = minimum;
            highest = maximum;
        }
    }
    for (size_t i = 0; i < kHeldJobPinLength; ++i) {
        if (pin[i] < u'0' + lowest || pin[i] > u'0' + highest) {
            return false;
        }
    }
    return true;
}

BRANCH_ELEMENT_HANDLER(ProcessPinElement)
{
    PrivateDevmode* record = PrivateRecordOf(context);
    if (record == nullptr) {
        return 0;
    }
    if (write) {
        DomRef<IXMLDOMElement> element = BranchFindOrAppend(parent, elementName);
        SetValueAttribute(element.get(), u"");
        ExportDevmodeLockedAttribute(context, element.get(), lockId);
        return 0;
    }
    if (record->PrintAndHoldValue != kHoldConfidential || record->PrintAndHoldEnable == 0) {
        return 0;
    }
    WCHAR pin[kSettingsTextCapacity] = {};
    DomRef<IXMLDOMElement> element(FindChildElement(parent, elementName));
    if (element) {
        if (MayImportFieldValue(context, lockId, lockAware, true)) {
            ReadValue(element.get(), pin);
        }
        ImportLockedAttribute(context, element.get(), lockId, lockAware);
    }
    if (!IsValidPin(context, pin)) {
        if (HasValidStoredPin(context, *record)) {
            return 0;
        }
        GetDefaultPin(context->printer, pin);
    }
    WCHAR encoded[kEncodedPinCapacity] = {};
    if (EncodePinText(pin, encoded)) {
        for (int i = 0; i < kPinFieldCapacity; ++i) {
            record->Pin[i] = i < kEncodedPinCapacity - 1 ? encoded[i] : u'\0';
        }
    }
    return 0;
}

BRANCH_ELEMENT_HANDLER(ProcessPrintAndHoldElement)
{
    PrivateDevmode* record = PrivateRecordOf(context);
    if (record == nullptr) {
        return 0;
    }
    if (write) {
        GdlSnapshot* snapshot = SnapshotOf(context);
        if (snapshot == nullptr || snapshot->FeatureExists("HasPrintAndHold") != S_OK) {
            return 0;
        }
        return ProcessSettingsElement(context, parent, elementName, childTable, write, lockAware, lockDocument);
    }
    DomRef<IXMLDOMElement> element(FindChildElement(parent, elementName));
    if (!element) {
        return 0;
    }
    ProcessSettingsElement(context, parent, elementName, childTable, write, lockAware, lockDocument);
    ApplyHeldJobMode(*record);
    return 0;
}
