/*
 * Reads the features and options of a printer from its XML snapshot and answers the driver's
 * questions about them through a COM interface. ReadSnapshotFeatures parses the file with MSXML,
 * DefaultSelections picks an option for each feature, and the constructor lays the given settings
 * over those. After that GetOption and SetOptions read and change selected_, while EnumOptions and
 * HasOption go by the lists in features_. The strings handed out belong to the helper, so callers
 * must not outlive it with them.
 */
#include "driver/core_helper.h"

#include <algorithm>

#include "descriptions/json_fields.h"
#include "descriptions/utf_text.h"
#include "win/com.h"
#include "win/errors.h"
#include "win/msxml.h"
#include "win/oleauto.h"

namespace host {

namespace {

// One reference, released at the end of its scope.
template <typename Interface>
struct Held {
    // Starts null, so a call that fails without giving an object leaves nothing to release.
    Interface* object = nullptr;
    ~Held()
    {
        if (object != nullptr) {
            object->Release();
        }
    }
    // Lets a Held be passed as the out parameter of a COM call. It does not release what is
    // already held, so each Held is to be filled only once.
    Interface** operator&() { return &object; }
    Interface* operator->() const { return object; }
};

// A missing attribute and an empty one both give an empty string. The test is for S_OK and not for
// success in general, because MSXML answers S_FALSE, a success code, when the attribute does not
// exist.
std::string AttributeOf(IXMLDOMElement* element, const char16_t* name)
{
    ScopedBstr attribute(name);
    ScopedVariant value;
    if (element->getAttribute(attribute.get(), value.receive()) != S_OK || value.string() == nullptr) {
        return {};
    }
    return ToUtf8(value.string());
}

// Calls `visit` with each child element of the node.
template <typename Visit>
void ForEachChildElement(IXMLDOMNode* node, Visit visit)
{
    Held<IXMLDOMNodeList> children;
    LONG count = 0;
    if (FAILED(node->get_childNodes(&children)) || children.object == nullptr ||
        FAILED(children->get_length(&count))) {
        // A node whose children cannot be read is treated as one without children; the caller is
        // not told.
        return;
    }
    for (LONG i = 0; i < count; ++i) {
        Held<IXMLDOMNode> child;
        Held<IXMLDOMElement> element;
        // Text and comments are child nodes as well, but they do not answer to the element
        // interface and are passed over here. The element is released after the visit, so a
        // visitor must not keep the pointer.
        if (children->get_item(i, &child) == S_OK && child.object != nullptr &&
            child->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(&element)) == S_OK) {
            ScopedBstr name;
            if (SUCCEEDED(element->get_nodeName(name.receive())) && name.get() != nullptr) {
                visit(element.object, std::u16string(name.get()));
            }
        }
    }
}

std::string TextOf(IXMLDOMElement* element)
{
    ScopedBstr text;
    return SUCCEEDED(element->get_text(text.receive())) && text.get() != nullptr ? ToUtf8(text.get()) : "";
}

}  // namespace

// A default counts only when it names one of the feature's options exactly; otherwise the first
// option is taken. With the options A4 and Letter, the default Letter selects Letter, and a
// default of A3 selects A4. A feature without options gets no entry, so GetOption fails for it
// unless a setting names it.
std::map<std::string, std::string> DefaultSelections(const SnapshotFeatures& snapshot)
{
    std::map<std::string, std::string> selected;
    for (const auto& [feature, options] : snapshot.features) {
        const auto given = snapshot.defaults.find(feature);
        const auto isDefault = [&](const SnapshotOption& option) {
            return given != snapshot.defaults.end() && option.name == given->second;
        };
        const auto found = std::find_if(options.begin(), options.end(), isDefault);
        if (found != options.end()) {
            selected[feature] = found->name;
        } else if (!options.empty()) {
            selected[feature] = options.front().name;
        }
    }
    return selected;
}

CoreHelper::CoreHelper(const SnapshotFeatures& snapshot, const std::map<std::string, std::string>& settings)
    : selected_(DefaultSelections(snapshot))
{
    for (const auto& [feature, options] : snapshot.features) {
        std::vector<std::string>& names = features_[feature];
        for (const SnapshotOption& option : options) {
            names.push_back(option.name);
        }
    }
    // Settings win over the defaults and are taken as given, without the look into features_ that
    // SetOptions makes.
    for (const auto& [feature, option] : settings) {
        selected_[feature] = option;
    }
}

SnapshotFeatures ReadSnapshotFeatures(const std::filesystem::path& snapshot)
{
    const std::string bytes = ReadInputFile(snapshot, kSnapshotInput);
    // The result is kept because only a call that succeeded may be paired with CoUninitialize.
    const HRESULT com = CoInitialize(nullptr);
    SnapshotFeatures read;
    bool loaded = false;
    {
        // This scope makes the document and all that was read from it go before COM is closed
        // below; releasing them afterwards would call into a library that may be gone.
        Held<IXMLDOMDocument2> document;
        if (CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument2,
                             reinterpret_cast<void**>(&document)) == S_OK) {
            // The declaration's encoding is dropped with the conversion.
            const size_t declarationEnd = bytes.rfind("<?xml", 0) == 0 ? bytes.find("?>") : std::string::npos;
            // For a text that begins with <?xml version="1.0"?>, the closing mark is found at 19
            // and reading starts at 21. Without a declaration, or without its end, the whole text
            // is loaded.
            const size_t start = declarationEnd != std::string::npos ? declarationEnd + 2 : 0;
            ScopedBstr text(ToUtf16(std::string_view(bytes).substr(start)).c_str());
            VARIANT_BOOL ok = VARIANT_FALSE;
            Held<IXMLDOMElement> root;
            // MSXML reports text that is not well formed with S_FALSE and a false flag, so both
            // are tested. Otherwise loaded stays false.
            if (document->loadXML(text.get(), &ok) == S_OK && ok == VARIANT_TRUE &&
                document->get_documentElement(&root) == S_OK && root.object != nullptr) {
                loaded = true;
                ForEachChildElement(root.object, [&](IXMLDOMElement* construct, const std::u16string& name) {
                    // Only direct children of the root are looked at, so a feature nested deeper
                    // is not found.
                    if (name != u"CONSTRUCT" || AttributeOf(construct, u"Name") != "*Feature") {
                        return;
                    }
                    const std::string feature = AttributeOf(construct, u"Instance");
                    // The entry is made even when no option follows, and a second construct for
                    // the same feature adds to the same list.
                    std::vector<SnapshotOption>& options = read.features[feature];
                    ForEachChildElement(construct, [&](IXMLDOMElement* item, const std::u16string& itemName) {
                        if (itemName == u"CONSTRUCT" && AttributeOf(item, u"Name") == "*Option") {
                            // The reference holds while the attributes are read, because the next
                            // option is added only after this one is finished.
                            SnapshotOption& option = options.emplace_back();
                            option.name = AttributeOf(item, u"Instance");
                            ForEachChildElement(item, [&](IXMLDOMElement* attribute, const std::u16string& kind) {
                                if (kind == u"GDL_ATTRIBUTE") {
                                    option.attributes.emplace(AttributeOf(attribute, u"Name"), TextOf(attribute));
                                }
                            });
                        } else if (itemName == u"GDL_ATTRIBUTE" && AttributeOf(item, u"Name") == "*DefaultOption") {
                            read.defaults[feature] = TextOf(item);
                        }
                    });
                });
            }
        }
    }
    // S_FALSE means that COM was already open on this thread; it still counts as an opening and
    // needs its own close. A failed call must not be balanced.
    if (com == S_OK || com == S_FALSE) {
        CoUninitialize();
    }
    // Raised only now, after the objects are released and COM is closed. A missing parser ends
    // here as well, as loaded is then still false.
    if (!loaded) {
        throw DescriptionError(snapshot.string() + ": the snapshot is not a well-formed XML document");
    }
    return read;
}

CoreHelper CoreHelper::FromSnapshot(const std::filesystem::path& snapshot,
                                    const std::map<std::string, std::string>& settings)
{
    return CoreHelper(ReadSnapshotFeatures(snapshot), settings);
}

// Both names are compared exactly, with regard to case; an unknown feature gives false.
bool CoreHelper::HasOption(const std::string& feature, const std::string& option) const
{
    const auto found = features_.find(feature);
    return found != features_.end() &&
           std::find(found->second.begin(), found->second.end(), option) != found->second.end();
}

HRESULT STDMETHODCALLTYPE CoreHelper::QueryInterface(REFIID riid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = IsEqualIID(riid, IID_IUnknown) ? this : nullptr;
    return *object != nullptr ? S_OK : E_NOINTERFACE;
}

// The answer comes from selected_ and not from the DEVMODE, which is ignored. The pointer leads
// into the stored string, so it holds only until the selection of that feature changes.
HRESULT STDMETHODCALLTYPE CoreHelper::GetOption(const DEVMODEW*, DWORD, PCSTR feature, PCSTR* option)
{
    if (option == nullptr || feature == nullptr) {
        return E_INVALIDARG;
    }
    *option = nullptr;
    const auto selected = selected_.find(feature);
    if (selected == selected_.end()) {
        return E_FAIL;
    }
    *option = selected->second.c_str();
    return S_OK;
}

// Takes the pairs it can and passes over those with a null name or an option the feature does not
// list. Pairs already taken stay in force when the call fails: of three pairs with one unknown,
// two are set, pairsWritten is 2 and the result is E_INVALIDARG.
HRESULT STDMETHODCALLTYPE CoreHelper::SetOptions(DEVMODEW*, DWORD, BOOL, const PRINT_FEATURE_OPTION* pairs,
                                                 DWORD pairCount, DWORD* pairsWritten, DWORD* result)
{
    DWORD taken = 0;
    // With a null list nothing is read, and the call succeeds only if pairCount is 0 too.
    for (DWORD i = 0; pairs != nullptr && i < pairCount; ++i) {
        if (pairs[i].pszFeature == nullptr || pairs[i].pszOption == nullptr) {
            continue;
        }
        if (!HasOption(pairs[i].pszFeature, pairs[i].pszOption)) {
            continue;
        }
        selected_[pairs[i].pszFeature] = pairs[i].pszOption;
        ++taken;
    }
    if (pairsWritten != nullptr) {
        *pairsWritten = taken;
    }
    if (result != nullptr) {
        *result = 0;
    }
    return taken == pairCount ? S_OK : E_INVALIDARG;
}

// Lists a feature's options in the order of the snapshot. The array is listed_, which the next
// successful lookup refills, so a caller must be done with one list before asking for another.
HRESULT STDMETHODCALLTYPE CoreHelper::EnumOptions(const DEVMODEW*, DWORD, PCSTR feature, PCSTR** options,
                                                  DWORD* optionCount)
{
    if (options == nullptr || optionCount == nullptr || feature == nullptr) {
        return E_INVALIDARG;
    }
    *options = nullptr;
    *optionCount = 0;
    const auto found = features_.find(feature);
    if (found == features_.end()) {
        return E_FAIL;
    }
    listed_.clear();
    for (const std::string& option : found->second) {
        // Only pointers are stored, and they lead to the strings in features_, so no text is
        // copied for the caller.
        listed_.push_back(option.c_str());
    }
    *options = listed_.data();
    *optionCount = static_cast<DWORD>(listed_.size());
    return S_OK;
}

}  // namespace host
