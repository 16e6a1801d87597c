/*
 * Moves text between the snapshot and callers' 8-bit buffers, and converts keywords between UTF-8
 * and the tree's UTF-16. For attribute text the caller's size is both input and output, so
 * TakeAttributeTextBuffer must save it before DeliverAttributeText overwrites it with the needed
 * size. Failed conversions of incoming keywords become empty text, while outgoing ones give no
 * value.
 */
#include "capability/attributes/snapshot_attribute_text.h"

#include <cstring>
#include <memory>

#include "capability/snapshot/gdl_snapshot_base.h"
#include "capability/tree/gdl_tree.h"
#include "common/text/utf8_strings.h"
#include "settings/text/text_conversion.h"
#include "win/errors.h"
#include "win/text.h"

namespace {

constexpr DWORD kLargestFixedBuffer = 2147483647;

}  // namespace

AttributeTextBuffer TakeAttributeTextBuffer(BYTE** buffer, DWORD* size)
{
    AttributeTextBuffer target;
    target.capacity = *size;
    // The caller's pointer is read only for a non-zero size, so a pure size query may pass a null
    // buffer argument.
    if (target.capacity != 0) {
        target.data = *buffer;
    }
    *size = 0;
    return target;
}

HRESULT DeliverAttributeText(std::string_view text, const AttributeTextBuffer& target, DWORD* dataType, DWORD* size)
{
    // "Letter" needs 7 bytes: a capacity of 6 is refused with 7 in the size, which the caller can
    // use for its second call.
    const DWORD needed = static_cast<DWORD>(text.size()) + 1;
    *size = needed;
    // A null buffer behind a non-zero size is no buffer: it gets the needed size, never a write.
    if (target.data == nullptr || target.capacity < needed) {
        return E_OUTOFMEMORY;
    }
    // A string_view need not end in a terminator, so the zero is written separately.
    std::memcpy(target.data, text.data(), text.size());
    target.data[text.size()] = 0;
    *dataType = kGdlAttributeTypeText;
    return S_OK;
}

HRESULT DeliverEmptyAttributeText(DWORD* dataType, DWORD* size)
{
    *size = 1;
    *dataType = kGdlAttributeTypeText;
    return S_OK;
}

void CopyTextTruncated(std::string_view text, char* buffer, DWORD bufferSize)
{
    if (buffer == nullptr || bufferSize == 0 || bufferSize > kLargestFixedBuffer) {
        return;
    }
    // Size 0 was turned away above, so the subtraction cannot wrap. With a 5-byte buffer "Letter"
    // becomes "Lett" and a terminator.
    const size_t count = text.size() < bufferSize - 1 ? text.size() : bufferSize - 1;
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
}

std::u16string MakeAttributeName(const char* name)
{
    const std::optional<std::u16string> wide = WellFormedUtf8ToWide(name);
    return wide ? u"*" + *wide : std::u16string();
}

std::u16string TreeKeyword(const char* keyword)
{
    return WellFormedUtf8ToWide(keyword).value_or(std::u16string());
}

std::optional<std::string> TreeTextToUtf8(const std::u16string& text)
{
    // The extra 1 takes the terminator into the conversion; the string built below relies on it to
    // find its end.
    std::unique_ptr<char[]> converted(
        WideToMultiByteAlloc(CP_UTF8, text.c_str(), static_cast<int>(text.size()) + 1));
    if (converted == nullptr) {
        return std::nullopt;
    }
    return std::string(converted.get());
}

std::u16string JoinValueParts(const GdlAttribute& attribute)
{
    const std::u16string feature = attribute.GetFeaturePart();
    const std::u16string option = attribute.GetOptionPart();
    const std::u16string resourceId = attribute.GetResourceIdPart();
    if (feature.empty() && option.empty() && resourceId.empty()) {
        return std::u16string();
    }
    // Both blanks stay even around empty parts, so an option "A4" alone gives " A4 ".
    return feature + u" " + option + u" " + resourceId;
}
