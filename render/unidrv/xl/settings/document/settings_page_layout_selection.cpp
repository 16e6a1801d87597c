/*
 * Settles which of the mutually exclusive page layouts holds after an import; the shared state is
 * two PageLayoutFlags bits and several GPD options. ProcessPageLayoutElement first looks for a
 * selected layout that a lock keeps and, if there is one, takes only the other settings of its
 * group. Otherwise it imports the whole branch, then one of the two Pick functions rereads the
 * layout elements and chooses a winner, which SetPageLayoutType applies. An export only runs the
 * child rows.
 */
#include "settings/document/settings_page_layout_selection.h"

#include <string>

#include "settings/devmode/feature_lock_state.h"
#include "settings/document/settings_dom.h"
#include "settings/document/settings_dom_ref.h"
#include "settings/document/settings_element_handlers.h"
#include "settings/document/settings_handler_support.h"
#include "settings/document/settings_lock_rules.h"
#include "settings/document/settings_walker.h"
#include "win/msxml.h"
#include "win/oleauto.h"
#include "win/wstring.h"

namespace {

constexpr const char* kNUpFeature = "JobNUpAllDocumentsContiguously";
constexpr const char* kBindingFeature = "JobBindAllDocuments";

// Each layout's element (below `PageLayout`, with its group when it has one) and lock bit.
struct PageLayoutElement {
    const WCHAR* group;  // null: directly below `PageLayout`
    const WCHAR* name;
    FeatureId lockId;
};

// The index is the layout number: the Pick functions pass it to SetPageLayoutType as a kPageLayout
// value, so the order must match those constants. The lock ids are repeated as literals in
// SelectedLockedLayout and have to stay equal to these.
constexpr PageLayoutElement kLayoutElements[kPageLayoutCount] = {
    {nullptr, u"Normal", 125},
    {u"NUpSettings", u"PagesPerSheetSetting", 127},
    {u"BookletSettings", u"Booklet", 124},
    {u"PosterSettings", u"Poster", 75},
    {nullptr, u"Mirroring", 123},
};

bool OptionIs(const SettingsXmlContext* context, const char* feature, const char* option)
{
    std::string selected;
    // Option keywords name an option in any case.
    return ReadSelectedOption(context, feature, selected) == S_OK && _stricmp(selected.c_str(), option) == 0;
}

// Reads the five states of the document's page-layout element; false when the document has none.
bool ReadDocumentLayouts(IXMLDOMElement* parent, const WCHAR* elementName, BYTE on[kPageLayoutCount],
                         BYTE lockState[kPageLayoutCount])
{
    DomRef<IXMLDOMElement> pageLayout(FindChildElement(parent, elementName));
    if (!pageLayout) {
        return false;
    }
    ReadPageLayoutElements(pageLayout.get(), on, lockState);
    return true;
}

// The selected layout whose lock bit `locked` answers for, checked in GetLockedPageLayout's order.
template <typename Locked>
LONG SelectedLockedLayout(const SettingsXmlContext* context, Locked locked)
{
    // `locked` is called only once a record is known to exist, so the callers' predicates may use
    // it without a check of their own.
    const PrivateDevmode* record = PrivateRecordOf(context);
    if (record == nullptr || context->coreHelper == nullptr) {
        return kPageLayoutNone;
    }
    if ((record->PageLayoutFlags & 0x01) != 0 && locked(125)) {
        return kPageLayoutNormal;
    }
    if ((record->PageLayoutFlags & 0x02) != 0 && locked(127)) {
        return kPageLayoutNUp;
    }
    // The two layouts above are read from record bits, these three from GPD options. A selected
    // layout without a lock does not end the search: with bit 0x02 set but 127 unlocked, a locked
    // "Mirror" that is ON is still found.
    if (OptionIs(context, kBindingFeature, "Fold") && locked(124)) {
        return kPageLayoutBooklet;
    }
    if (OptionIs(context, "PagePosterEnabled", "ON") && locked(75)) {
        return kPageLayoutPoster;
    }
    if (OptionIs(context, "Mirror", "ON") && locked(123)) {
        return kPageLayoutMirror;
    }
    return kPageLayoutNone;
}

}  // namespace

LONG GetLockedPageLayout(const SettingsXmlContext* context)
{
    const PrivateDevmode* record = PrivateRecordOf(context);
    return SelectedLockedLayout(context, [&](FeatureId id) {
        return GetFeatureLockState(record, id) != LockState::Unlocked;
    });
}

void ReadLayoutElementState(IXMLDOMElement* element, BYTE* on, BYTE* lockState)
{
    *on = 0;
    *lockState = 0;
    if (element == nullptr) {
        return;
    }
    DomRef<IXMLDOMNamedNodeMap> attributes;
    if (FAILED(element->get_attributes(attributes.receive())) || !attributes) {
        return;
    }
    LONG count = 0;
    attributes->get_length(&count);
    // Walks the attributes because their names are matched in any case, which a lookup by exact
    // name would not do: Value="ON" and Locked="Local" give on 1 and lock state 2. An attribute
    // that cannot be read is skipped and leaves its zero default.
    for (LONG i = 0; i < count; ++i) {
        DomRef<IXMLDOMNode> attribute;
        if (FAILED(attributes->get_item(i, attribute.receive())) || !attribute) {
            continue;
        }
        ScopedBstr name;
        ScopedVariant value;
        if (FAILED(attribute->get_nodeName(name.receive())) || name.get() == nullptr ||
            FAILED(attribute->get_nodeValue(value.receive())) || value.string() == nullptr) {
            continue;
        }
        if (_wcsicmp(name.get(), u"value") == 0) {
            *on = _wcsicmp(value.string(), u"On") == 0 ? 1 : 0;
        } else if (_wcsicmp(name.get(), u"locked") == 0) {
            *lockState = _wcsicmp(value.string(), u"global") == 0 ? 1 : _wcsicmp(value.string(), u"local") == 0 ? 2 : 0;
        }
    }
}

void ReadPageLayoutElements(IXMLDOMElement* pageLayout, BYTE on[kPageLayoutCount], BYTE lockState[kPageLayoutCount])
{
    for (int type = 0; type < kPageLayoutCount; ++type) {
        const PageLayoutElement& layout = kLayoutElements[type];
        DomRef<IXMLDOMElement> group;
        IXMLDOMElement* holder = pageLayout;
        // When the group is missing, `holder` becomes null and the layout reads as off and
        // unlocked. `group` keeps the reference for as long as `holder` is used.
        if (layout.group != nullptr) {
            group.reset(FindChildElement(pageLayout, layout.group));
            holder = group.get();
        }
        DomRef<IXMLDOMElement> element(holder != nullptr ? FindChildElement(holder, layout.name) : nullptr);
        ReadLayoutElementState(element.get(), &on[type], &lockState[type]);
    }
}

void PickPageLayoutWithLocks(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName)
{
    BYTE on[kPageLayoutCount];
    BYTE lockState[kPageLayoutCount];
    if (!ReadDocumentLayouts(parent, elementName, on, lockState)) {
        return;
    }
    const auto first = [&](auto matches) {
        for (int type = 0; type < kPageLayoutCount; ++type) {
            if (matches(type)) {
                return static_cast<LONG>(type);
            }
        }
        return kPageLayoutNone;
    };
    // The passes run from the strongest claim to the weakest. With pages per sheet on and locked
    // "local" and poster on and locked "global", this pass gives 3, the poster, although pages per
    // sheet comes earlier in the table.
    LONG chosen = first([&](int t) { return on[t] != 0 && lockState[t] == 1; });
    if (chosen == kPageLayoutNone) {
        chosen = first([&](int t) { return on[t] != 0 && lockState[t] == 2; });
    }
    if (chosen == kPageLayoutNone) {
        chosen = first([&](int t) { return on[t] != 0; });
    }
    // No layout is on. One whose element is missing has lock state 0 and so counts as unlocked.
    if (chosen == kPageLayoutNone) {
        chosen = first([&](int t) { return lockState[t] == 0; });
    }
    SetPageLayoutType(context, chosen == kPageLayoutNone ? kPageLayoutNormal : chosen);
}

void PickUnlockedPageLayout(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName)
{
    BYTE on[kPageLayoutCount];
    BYTE lockState[kPageLayoutCount];
    if (!ReadDocumentLayouts(parent, elementName, on, lockState)) {
        return;
    }
    LONG chosen = kPageLayoutNone;
    // The document's lock words are not consulted; the record's locks decide. If the document
    // turns on only the booklet and lock 124 holds, this loop finds nothing and the next takes the
    // first unlocked layout, such as normal.
    for (int type = 0; type < kPageLayoutCount && chosen == kPageLayoutNone; ++type) {
        if (on[type] != 0 && !IsSettingLocked(context, static_cast<LONG>(kLayoutElements[type].lockId))) {
            chosen = type;
        }
    }
    for (int type = 0; type < kPageLayoutCount && chosen == kPageLayoutNone; ++type) {
        if (!IsSettingLocked(context, static_cast<LONG>(kLayoutElements[type].lockId))) {
            chosen = type;
        }
    }
    SetPageLayoutType(context, chosen == kPageLayoutNone ? kPageLayoutNormal : chosen);
}

void SetPageLayoutType(const SettingsXmlContext* context, LONG layoutType)
{
    PrivateDevmode* record = PrivateRecordOf(context);
    if (record == nullptr) {
        return;
    }
    // Both layout bits are cleared and the others kept: 0x06 becomes 0x04, then 0x05 if normal is
    // chosen. With the three options below also switched off, each case only has to turn on its
    // own layout.
    record->PageLayoutFlags = static_cast<BYTE>(record->PageLayoutFlags & ~0x03);
    SelectOption(context, kBindingFeature, "NONE");
    SelectOption(context, "PagePosterEnabled", "OFF");
    SelectOption(context, "Mirror", "OFF");
    switch (layoutType) {
    case kPageLayoutNormal:
        record->PageLayoutFlags = static_cast<BYTE>(record->PageLayoutFlags | 0x01);
        SelectOption(context, kNUpFeature, "1");
        break;
    case kPageLayoutNUp:
        record->PageLayoutFlags = static_cast<BYTE>(record->PageLayoutFlags | 0x02);
        // A count already selected, such as "4", is kept; "1" and "Fold" would not give several
        // separate pages per sheet, so they become "2".
        if (OptionIs(context, kNUpFeature, "1") || OptionIs(context, kNUpFeature, "Fold")) {
            SelectOption(context, kNUpFeature, "2");
        }
        break;
    case kPageLayoutBooklet:
        // A booklet is folded from one page per sheet, as the pages-per-sheet word "Booklet" selects.
        SelectOption(context, kBindingFeature, "Fold");
        SelectOption(context, kNUpFeature, "1");
        break;
    case kPageLayoutPoster:
        SelectOption(context, "PagePosterEnabled", "ON");
        // Only "1" is replaced, so another poster size taken by the import is kept.
        if (OptionIs(context, "PagePoster", "1")) {
            SelectOption(context, "PagePoster", "4");
        }
        SelectOption(context, kNUpFeature, "1");
        break;
    case kPageLayoutMirror:
        SelectOption(context, "Mirror", "ON");
        SelectOption(context, kNUpFeature, "1");
        break;
    default:
        SelectOption(context, kNUpFeature, "1");
        break;
    }
}

LONG ProcessPageLayoutElement(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName,
                              const char*, SettingValueMap, const SettingSchemaEntry* childTable, BOOL write, LONG,
                              BOOL lockAware, IXMLDOMElement* lockDocument, const WCHAR*)
{
    if (PrivateRecordOf(context) == nullptr) {
        return 0;
    }
    // Only a lock-aware import takes the document's lock words; any other keeps a locked layout,
    // and an ordinary user's keeps one the administrator locked globally.
    const bool documentLocks = lockAware && context->lockStatesFromDevmode != 0;
    // A lock-aware import by an administrator skips this check, because the document may then
    // replace the locks themselves. Other imports must look before the branch is read, as the
    // child rows could change the very selection being kept.
    if (!write && (!documentLocks || context->ordinaryUser != FALSE)) {
        // A lock-aware import by an ordinary user is held only by global locks, while one that
        // does not take the document's locks is held by local ones as well.
        const LONG locked = documentLocks ? SelectedLockedLayout(context, [&](FeatureId id) {
            return IsHeldByGlobalLock(context, static_cast<LONG>(id));
        })
                                          : GetLockedPageLayout(context);
        if (locked != kPageLayoutNone) {
            if (documentLocks) {
                DomRef<IXMLDOMElement> element(FindChildElement(parent, elementName));
                if (element) {
                    NoteIgnoredElement(context, elementName, kIgnoredLayoutForGlobalLock);
                }
            }
            // A locked layout stays selected; only its group's other settings are taken.
            ProcessPageLayoutSettings(context, parent, elementName, childTable, FALSE, lockAware, lockDocument, locked);
            return 0;
        }
    }
    // On import this must come before the choice: the rows may leave several layouts on, which the
    // choice reduces to one, and they may set the page count or poster size that SetPageLayoutType
    // then keeps.
    ProcessSettingsElement(context, parent, elementName, childTable, write, lockAware, lockDocument);
    if (!write) {
        if (documentLocks) {
            PickPageLayoutWithLocks(context, parent, elementName);
        } else {
            PickUnlockedPageLayout(context, parent, elementName);
        }
    }
    return 0;
}
