// The numeric identifiers of an option: the string identifier of its "*rcNameID", its
// "*UniresID" and its "*PSID", as 16-bit values. A value outside 0 to 65535 names no string and
// is stored as 0.
#include <optional>
#include <string>

#include "capability/snapshot/gdl_snapshot.h"
#include "capability/tree/gdl_tree.h"
#include "capability/attributes/snapshot_attribute_text.h"
#include "capability/document_layer/snapshot_document_query.h"
#include "win/msxml.h"
#include "win/wstring.h"

namespace {

// Picks the attribute in both layers. RcNameResource also changes what is read of it: the tree
// takes the attribute's resource identifier part, and the document query goes one element deeper.
enum class OptionId { RcNameResource, Unires, PostScript };

// Written as a subtraction because 2147483648 does not fit a 32-bit LONG before the minus sign is
// applied.
constexpr LONG kLongMin = -2147483647 - 1;
constexpr LONG kLongMax = 2147483647;

// The range is tested before the cast, which alone would keep just the low 16 bits: 65537 would
// turn into identifier 1 and -1 into 65535, while here both give 0.
WORD StoredId(LONG value)
{
    return value < 0 || value > 0xFFFF ? 0 : static_cast<WORD>(value);
}

const char16_t* TreeAttributeName(OptionId which)
{
    switch (which) {
    case OptionId::RcNameResource:
        return u"*rcNameID";
    case OptionId::Unires:
        return u"*UniresID";
    case OptionId::PostScript:
        break;
    }
    return u"*PSID";
}

const char* DocumentAttributeName(OptionId which)
{
    switch (which) {
    case OptionId::RcNameResource:
        return "rcNameID";
    case OptionId::Unires:
        return "UniresID";
    case OptionId::PostScript:
        break;
    }
    return "PSID";
}

// A conversion that fails gives empty text from non-empty text.
bool ConvertKeyword(const char* keyword, std::u16string& converted)
{
    converted = TreeKeyword(keyword);
    return !converted.empty() || keyword[0] == '\0';
}

// S_OK does not tell whether an identifier was stored. With empty attribute text *value keeps what
// the caller had in it, whereas DocumentOptionId sets it to 0 first.
HRESULT TreeOptionId(const GdlTree& tree, const char* feature, const char* option, WORD* value, OptionId which)
{
    if (feature == nullptr || option == nullptr || value == nullptr) {
        return E_FAIL;
    }
    std::u16string featureKeyword;
    std::u16string optionKeyword;
    // A failed conversion has to stop here, because its empty result would otherwise be looked up
    // as if the caller had asked for the empty keyword.
    if (!ConvertKeyword(feature, featureKeyword) || !ConvertKeyword(option, optionKeyword)) {
        return E_FAIL;
    }
    const GdlAttribute& attribute = tree.FindOptionAttribute(featureKeyword, optionKeyword, TreeAttributeName(which));
    const std::u16string text =
        which == OptionId::RcNameResource ? attribute.GetResourceIdPart() : attribute.GetValueText();
    if (!text.empty()) {
        *value = StoredId(_wtoi(text.c_str()));
    }
    return S_OK;
}

// Once the arguments are accepted, *value is 0 on each path that stores no identifier, so a failed
// query leaves no old number behind.
HRESULT DocumentOptionId(IXMLDOMDocument2* document, const char* feature, const char* option, WORD* value,
                         OptionId which)
{
    if (feature == nullptr || option == nullptr || value == nullptr) {
        return E_FAIL;
    }
    *value = 0;
    if (document == nullptr) {
        return E_FAIL;
    }
    std::optional<std::u16string> expression =
        AppendStep(DocumentOptionPath(feature, option), DocumentAttributeStep(DocumentAttributeName(which)));
    if (!expression) {
        return S_FALSE;  // a keyword that cannot be asked for is not there
    }
    // The number is taken from the gdl:resourceID child here, not from the selected attribute node
    // itself. The step may be appended only after the test above has shown that there is an
    // expression.
    if (which == OptionId::RcNameResource) {
        *expression += u"/gdl:resourceID";
    }
    const DocumentText text = SelectDocumentText(document, *expression);
    if (text.result == S_OK && text.isText) {
        // Text too large for a LONG saturates at an end of the range, so both ends count as no
        // identifier.
        LONG number = _wtol(text.text.c_str());
        if (number == kLongMin || number == kLongMax) {
            number = 0;
        }
        *value = StoredId(number);
    }
    // The query's own result is passed on, so S_OK with a value of 0 is possible, for example when
    // the text does not start with a number.
    return text.result;
}

}  // namespace

HRESULT GdlSnapshotBase::GetOptionRcNameId(const char* feature, const char* option, WORD* value)
{
    return DocumentOptionId(document, feature, option, value, OptionId::RcNameResource);
}

HRESULT GdlSnapshotBase::GetOptionUniresId(const char* feature, const char* option, WORD* value)
{
    return DocumentOptionId(document, feature, option, value, OptionId::Unires);
}

HRESULT GdlSnapshotBase::GetOptionPsId(const char* feature, const char* option, WORD* value)
{
    return DocumentOptionId(document, feature, option, value, OptionId::PostScript);
}

HRESULT GdlSnapshot::GetOptionRcNameId(const char* feature, const char* option, WORD* value)
{
    if (tree == nullptr) {
        // The qualified name matters in these fallbacks: an unqualified call would find this same
        // method again and recurse without end.
        return GdlSnapshotBase::GetOptionRcNameId(feature, option, value);
    }
    return TreeOptionId(*tree, feature, option, value, OptionId::RcNameResource);
}

HRESULT GdlSnapshot::GetOptionUniresId(const char* feature, const char* option, WORD* value)
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetOptionUniresId(feature, option, value);
    }
    return TreeOptionId(*tree, feature, option, value, OptionId::Unires);
}

HRESULT GdlSnapshot::GetOptionPsId(const char* feature, const char* option, WORD* value)
{
    if (tree == nullptr) {
        return GdlSnapshotBase::GetOptionPsId(feature, option, value);
    }
    return TreeOptionId(*tree, feature, option, value, OptionId::PostScript);
}
