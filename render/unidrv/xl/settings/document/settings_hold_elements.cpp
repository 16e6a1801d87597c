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

constexpr LONG kLowestPinDigit = 0;
constexpr LONG kHighestPinDigit = 9;

// The lowest and highest digit of a PIN the printer takes.
void PinDigitBounds(const SettingsXmlContext* context, LONG* lowest, LONG* highest)
{
    *lowest = kLowestPinDigit;
    *highest = kHighestPinDigit;
    if (GdlSnapshot* snapshot = SnapshotOf(context)) {
        const LONG minimum = snapshot->GetMinimumPinCharacter();
        const LONG maximum = snapshot->GetMaximumPinCharacter();
        // Bounds that are no digits, or that leave no digit between them, are not the printer's.
        if (kLowestPinDigit <= minimum && minimum <= maximum && maximum <= kHighestPinDigit) {
            *lowest = minimum;
            *highest = maximum;
        }
    }
}

// Whether the job is held confidentially: held, with any value but 1..3.
bool HoldsConfidentially(const PrivateDevmode& record)
{
    return record.PrintAndHoldEnable != 0 && HeldJobModeOfValue(record.PrintAndHoldValue) == kPrintAndHoldConfidential;
}

// A stored PIN that still decodes to one the printer takes.
bool HasValidStoredPin(const SettingsXmlContext* context, const PrivateDevmode& record)
{
    WCHAR decoded[kDecodedPinCapacity] = {};
    return DecodePinText(record.Pin, decoded) && IsValidPin(context, decoded);
}

// The printer's default PIN when the printer takes it; otherwise the least PIN it takes (its
// lowest digit four times), so that the stored PIN is never one the next import judges invalid.
void DefaultPinWithinBounds(const SettingsXmlContext* context, WCHAR* pin)
{
    GetDefaultPin(context->printer, pin);
    if (IsValidPin(context, pin)) {
        return;
    }
    LONG lowest = 0;
    LONG highest = 0;
    PinDigitBounds(context, &lowest, &highest);
    for (size_t i = 0; i < kHeldJobPinLength; ++i) {
        pin[i] = static_cast<WCHAR>(u'0' + lowest);
    }
    pin[kHeldJobPinLength] = u'\0';
}

// A job held confidentially must carry a PIN that releases it: the document's when the printer
// takes it, else a valid stored PIN, else the default. Other jobs keep what they have.
void TakeConfidentialPin(const SettingsXmlContext* context, PrivateDevmode& record, WCHAR* pin)
{
    if (!HoldsConfidentially(record)) {
        return;
    }
    if (!IsValidPin(context, pin)) {
        if (HasValidStoredPin(context, record)) {
            return;
        }
        DefaultPinWithinBounds(context, pin);
    }
    WCHAR encoded[kEncodedPinCapacity] = {};
    if (EncodePinText(pin, encoded)) {
        for (int i = 0; i < kPinFieldCapacity; ++i) {
            record.Pin[i] = i < kEncodedPinCapacity - 1 ? encoded[i] : u'\0';
        }
    }
}

}  // namespace

bool IsValidPin(const SettingsXmlContext* context, const WCHAR* pin)
{
    if (pin == nullptr || wcsnlen(pin, kHeldJobPinLength + 1) != kHeldJobPinLength) {
        return false;
    }
    LONG lowest = 0;
    LONG highest = 0;
    PinDigitBounds(context, &lowest, &highest);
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
    // Every value that holds the job confidentially (any but 1..3) takes the PIN step.
    if (!HoldsConfidentially(*record)) {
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
    TakeConfidentialPin(context, *record, pin);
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
    if (element) {
        ProcessSettingsElement(context, parent, elementName, childTable, write, lockAware, lockDocument);
    } else {
        // No held-job settings in the document: the job as it stands is still brought into line,
        // a confidential one with a PIN that releases it.
        WCHAR none[kSettingsTextCapacity] = {};
        TakeConfidentialPin(context, *record, none);
    }
    ApplyHeldJobMode(*record);
    return 0;
}
