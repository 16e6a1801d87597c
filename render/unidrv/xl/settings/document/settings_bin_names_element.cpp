// Names of the output bins kept as printer data ("UserMailBoxName_" followed by the bin's
// element name), one child element per value.
#include <algorithm>
#include <string>
#include <vector>

#include "settings/document/settings_branch_handlers.h"
#include "settings/document/settings_dom.h"
#include "win/errors.h"
#include "win/msxml.h"
#include "win/spooler.h"
#include "win/wstring.h"

namespace {

constexpr const WCHAR* kBinNamePrefix = u"UserMailBoxName_";
// A document names at most this many bins; the rest are left out.
constexpr size_t kMaxBinNames = 32;
// The longest bin element name: letters, digits and '_', starting with a letter.
constexpr size_t kMaxBinElementChars = 32;
// The longest bin name text a printer data value takes.
constexpr size_t kMaxBinNameChars = 259;

bool IsLetter(WCHAR c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Element names that are also safe printer data value names once the prefix is put in front.
bool IsBinElementName(const std::u16string& name)
{
    if (name.empty() || name.size() > kMaxBinElementChars || !IsLetter(name[0])) {
        return false;
    }
    for (WCHAR c : name) {
        if (!IsLetter(c) && !(c >= u'0' && c <= u'9') && c != u'_') {
            return false;
        }
    }
    return true;
}

void ExportBinNames(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName)
{
    DomRef<IXMLDOMElement> element = BranchFindOrAppend(parent, elementName);
    if (!element) {
        return;
    }
    DWORD longestName = 0;
    DWORD largestData = 0;
    const DWORD sizes =
        EnumPrinterDataW(context->printer, 0, nullptr, 0, &longestName, nullptr, nullptr, 0, &largestData);
    bool wrote = false;
    if (sizes == ERROR_MORE_DATA) {
        std::vector<WCHAR> name(longestName / sizeof(WCHAR) + 1, u'\0');
        std::vector<WCHAR> data(largestData / sizeof(WCHAR) + 1, u'\0');
        // Every answer but a value ends the walk: a bad handle never says there are no more.
        for (DWORD index = 0;; ++index) {
            std::fill(name.begin(), name.end(), u'\0');
            std::fill(data.begin(), data.end(), u'\0');
            DWORD nameBytes = 0;
            DWORD type = 0;
            DWORD dataBytes = 0;
            if (EnumPrinterDataW(context->printer, index, name.data(), static_cast<DWORD>(name.size() * sizeof(WCHAR)),
                                 &nameBytes, &type, reinterpret_cast<LPBYTE>(data.data()),
                                 static_cast<DWORD>(data.size() * sizeof(WCHAR)), &dataBytes) != ERROR_SUCCESS) {
                break;
            }
            const std::u16string valueName(name.data(), wcsnlen(name.data(), name.size()));
            const std::u16string text(data.data(), wcsnlen(data.data(), std::min<size_t>(dataBytes / sizeof(WCHAR),
                                                                                          data.size())));
            const size_t at = valueName.find(kBinNamePrefix);
            if (type != REG_SZ || at == std::u16string::npos || text.empty()) {
                continue;
            }
            const std::u16string bin = valueName.substr(at + wcslen(kBinNamePrefix));
            if (IsBinElementName(bin)) {
                AppendChildWithValue(element.get(), bin.c_str(), text.c_str());
                wrote = true;
            }
        }
    }
    if (!wrote) {
        parent->removeChild(element.get(), nullptr);
    }
}

void ImportBinNames(const SettingsXmlContext* context, IXMLDOMElement* parent, const WCHAR* elementName)
{
    // Each child names a printer data value: only an administrator's run writes them.
    if (LeftOutWithoutAdministerAccess(context, parent, elementName, FALSE)) {
        return;
    }
    DomRef<IXMLDOMElement> element(FindChildElement(parent, elementName));
    if (!element) {
        return;
    }
    size_t total = 0;
    for (const DomRef<IXMLDOMElement>& child : BranchChildElements(element.get(), kMaxBinNames, &total)) {
        const std::u16string bin = BranchElementName(child.get());
        WCHAR value[kSettingsTextCapacity];
        ReadValue(child.get(), value);
        const size_t length = wcslen(value);
        if (!IsBinElementName(bin) || length == 0 || length > kMaxBinNameChars) {
            NoteIgnoredElement(context, bin.c_str(), "is no bin name taken (1 to 32 letters, digits or '_' from a "
                                                     "letter, with a name of 1 to 259 characters)");
            continue;
        }
        BranchWritePrinterText(context, (kBinNamePrefix + bin).c_str(), std::u16string(value, length));
    }
    if (total > kMaxBinNames) {
        NoteIgnoredElement(context, elementName,
                           ("has " + std::to_string(total) + " children; those after the first " +
                            std::to_string(kMaxBinNames) + " were ignored")
                               .c_str());
    }
}

}  // namespace

BRANCH_ELEMENT_HANDLER(ProcessBinNamesElement)
{
    if (context == nullptr || context->printer == nullptr || parent == nullptr) {
        return 0;
    }
    if (write) {
        ExportBinNames(context, parent, elementName);
    } else {
        ImportBinNames(context, parent, elementName);
    }
    return 0;
}
