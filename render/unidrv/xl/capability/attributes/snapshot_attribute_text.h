// Handing snapshot text back to callers, as both snapshot layers do: attribute text through the
// two-call size protocol, keywords into fixed 8-bit buffers, and the tree's names and texts in
// the forms that the callers' 8-bit keywords take.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win/types.h"

struct GdlAttribute;

// The caller's buffer of an attribute access: none when the caller's size is 0 (or the pointer
// it gives is null).
struct AttributeTextBuffer {
    BYTE* data = nullptr;
    DWORD capacity = 0;
};

// Reads the caller's size and buffer pointer, then sets the out size to 0.
AttributeTextBuffer TakeAttributeTextBuffer(BYTE** buffer, DWORD* size);

// The needed size (bytes of text plus the terminator) goes to *size. When the buffer holds that
// many bytes the text and its terminator are copied, *dataType becomes the text type and the
// answer is S_OK; otherwise E_OUTOFMEMORY, with the buffer and *dataType left alone.
HRESULT DeliverAttributeText(std::string_view text, const AttributeTextBuffer& target, DWORD* dataType, DWORD* size);

// The tree's answer for an empty text: size 1 and the text type with S_OK, nothing written.
HRESULT DeliverEmptyAttributeText(DWORD* dataType, DWORD* size);

// At most bufferSize - 1 bytes of text and a terminator. A size of 0 or above 2147483647 bytes
// leaves the buffer unchanged.
void CopyTextTruncated(std::string_view text, char* buffer, DWORD bufferSize);

// The attribute name of a GPD keyword given without its star: "*" followed by the UTF-8 name;
// empty (no attribute's name) for null or text that is not UTF-8.
std::u16string MakeAttributeName(const char* name);

// The tree's keyword form of an 8-bit keyword (UTF-8); empty, which names no node, for null or
// text that is not UTF-8, as the document layer takes it (WidenDocumentText).
std::u16string TreeKeyword(const char* keyword);

// The UTF-8 form of a tree text; none when the conversion fails.
std::optional<std::string> TreeTextToUtf8(const std::u16string& text);

// The feature, option and resourceID parts of a composite attribute joined by single blanks;
// empty when all three are empty.
std::u16string JoinValueParts(const GdlAttribute& attribute);
