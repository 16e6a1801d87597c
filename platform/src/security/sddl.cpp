// SDDL text to a security descriptor. The text is checked against the SDDL grammar (owner,
// group, DACL and SACL parts with their ACEs) and kept in the block as it was given.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/wide_utf8.h"
#include "security/security_descriptor.h"
#include "win/errors.h"
#include "win/sddl.h"

namespace {

constexpr std::uint32_t kDescriptorMagic = 0x4C444453;  // "SDDL"

// A descriptor block is this header of 8 bytes, the UTF-16 text and its terminator, with no
// padding between. ConvertStringSecurityDescriptorToSecurityDescriptorW writes it and
// DescriptorText reads it back, so a change here must reach both.
struct DescriptorHeader {
    std::uint32_t magic;
    std::uint32_t length;  // characters of the text that follows, without its terminator
};

using Text = std::u16string_view;

constexpr const char* kAccountAliases[] = {
    "AA", "AC", "AN", "AO", "AP", "AS", "AU", "BA", "BG", "BO", "BU", "CA", "CD", "CG", "CN", "CO", "CY", "DA",
    "DC", "DD", "DG", "DU", "EA", "ED", "EK", "ES", "HA", "HI", "IS", "IU", "KA", "LA", "LG", "LS", "LU", "LW",
    "ME", "MP", "MS", "MU", "NO", "NS", "NU", "OW", "PA", "PO", "PS", "PU", "RA", "RC", "RD", "RE", "RM", "RO",
    "RS", "RU", "SA", "SI", "SO", "SS", "SU", "SY", "UD", "WD", "WR"};
constexpr const char* kAceTypes[] = {"A", "D", "OA", "OD", "AU", "AL", "OU", "OL", "ML", "XA", "XD", "ZA",
                                     "RA", "SP", "XU", "SC"};
constexpr const char* kAceFlags[] = {"CI", "OI", "NP", "IO", "ID", "SA", "FA", "TP", "CR"};
// IsRunOf takes the first word that fits and does not go back, which works because no word here is
// the start of another; a new one must keep to that.
constexpr const char* kRights[] = {"GA", "GR", "GW", "GX", "RC", "SD", "WD", "WO", "RP", "WP", "CC", "DC", "LC",
                                   "SW", "LO", "DT", "CR", "FA", "FR", "FW", "FX", "KA", "KR", "KW", "KX", "NR",
                                   "NW", "NX"};
constexpr const char* kAclFlags[] = {"NO_ACCESS_CONTROL", "AR", "AI", "P"};

bool StartsWith(Text text, const char* word)
{
    const std::size_t length = std::strlen(word);
    if (text.size() < length) {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] != static_cast<char16_t>(word[i])) {
            return false;
        }
    }
    return true;
}

template <std::size_t N>
bool IsOneOf(Text text, const char* const (&words)[N])
{
    for (const char* word : words) {
        if (text.size() == std::strlen(word) && StartsWith(text, word)) {
            return true;
        }
    }
    return false;
}

// A run of words of the list, one after another ("OICI", "GRGX"); empty is allowed.
template <std::size_t N>
bool IsRunOf(Text text, const char* const (&words)[N])
{
    // "GRGX" loses "GR", then "GX", and ends empty: true. "GRG" is left with "G", which no right
    // matches: false. Each match removes at least one character, so the loop ends.
    while (!text.empty()) {
        bool matched = false;
        for (const char* word : words) {
            if (StartsWith(text, word)) {
                text.remove_prefix(std::strlen(word));
                matched = true;
                break;
            }
        }
        if (!matched) {
            return false;
        }
    }
    return true;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsHexDigit(char16_t c) { return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// The length of the identifier at the start of `text` ("S-1-5-32-544" form), 0 when there is none.
std::size_t SidLength(Text text)
{
    if (!StartsWith(text, "S-1-")) {
        return 0;
    }
    std::size_t i = 4;
    std::size_t groupStart = i;
    // `groupStart` marks where the current group of digits began, so a '-' found right there means
    // an empty group, as in "S-1-5--32".
    while (i < text.size() && (IsDigit(text[i]) || text[i] == u'-')) {
        if (text[i] == u'-') {
            if (i == groupStart) {
                return 0;
            }
            groupStart = i + 1;
        }
        ++i;
    }
    // "S-1-5-32" ends with i at 8 and the last group at 6, giving 8. "S-1-5-" ends with both at 6,
    // so a trailing '-' gives 0.
    return i > groupStart ? i : 0;
}

bool IsAccount(Text text)
{
    if (IsOneOf(text, kAccountAliases)) {
        return true;
    }
    const std::size_t length = SidLength(text);
    // SidLength stops at the first character that is neither digit nor '-', so the lengths must
    // agree: "S-1-5-32x" gives 8 of 9 and is refused.
    return length != 0 && length == text.size();
}

bool IsRights(Text text)
{
    // IsRunOf would accept empty text, but an ACE has to name its rights.
    if (text.empty()) {
        return false;
    }
    if (StartsWith(text, "0x") || StartsWith(text, "0X")) {
        text.remove_prefix(2);
        // Eight hexadecimal digits fill 32 bits, which RightsWrite in sddl_access.cpp relies on
        // when it gathers them into a std::uint32_t.
        if (text.empty() || text.size() > 8) {
            return false;
        }
        for (const char16_t c : text) {
            if (!IsHexDigit(c)) {
                return false;
            }
        }
        return true;
    }
    return IsRunOf(text, kRights);
}

bool IsGuidOrEmpty(Text text)
{
    if (text.empty()) {
        return true;
    }
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The groups are 8, 4, 4, 4 and 12 digits, so dashes sit at 8, 13, 18 and 23 of the 36
        // characters; braces are not accepted.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != u'-' : !IsHexDigit(text[i])) {
            return false;
        }
    }
    return true;
}

// One ACE's text between its parentheses.
bool IsAce(Text ace)
{
    Text fields[7];
    std::size_t count = 0;
    while (true) {
        const std::size_t semicolon = ace.find(u';');
        if (count == 6) {
            fields[count++] = ace;  // a resource attribute: accepted as it stands
            break;
        }
        fields[count++] = ace.substr(0, semicolon);
        if (semicolon == Text::npos) {
            break;
        }
        ace.remove_prefix(semicolon + 1);
    }
    // "A;;GA;;;WD" splits into "A", "", "GA", "", "" and "WD": six fields, the least that pass.
    // Flags and both GUIDs may be empty; the type, rights and account may not.
    return count >= 6 && IsOneOf(fields[0], kAceTypes) && IsRunOf(fields[1], kAceFlags) && IsRights(fields[2]) &&
           IsGuidOrEmpty(fields[3]) && IsGuidOrEmpty(fields[4]) && IsAccount(fields[5]);
}

bool IsAcl(Text acl)
{
    // Flags come before the first '('. An ACL with neither flags nor ACEs passes, so "D:" alone is
    // valid.
    while (!acl.empty() && acl.front() != u'(') {
        bool matched = false;
        for (const char* flag : kAclFlags) {
            if (StartsWith(acl, flag)) {
                acl.remove_prefix(std::strlen(flag));
                matched = true;
                break;
            }
        }
        if (!matched) {
            return false;
        }
    }
    while (!acl.empty()) {
        const std::size_t close = acl.find(u')');
        if (acl.front() != u'(' || close == Text::npos) {
            return false;
        }
        if (!IsAce(acl.substr(1, close - 1))) {
            return false;
        }
        acl.remove_prefix(close + 1);
    }
    return true;
}

// The start of the next part ("O:", "G:", "D:", "S:") at or after `from`, outside parentheses.
std::size_t NextPart(Text text, std::size_t from)
{
    // Parentheses are counted so that a letter and ':' inside an ACE do not end the part.
    int depth = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == u'(') {
            ++depth;
        } else if (text[i] == u')') {
            --depth;
        } else if (depth == 0 && i + 1 < text.size() && text[i + 1] == u':' &&
                   (text[i] == u'O' || text[i] == u'G' || text[i] == u'D' || text[i] == u'S')) {
            // "S-1-..." inside an owner is no part start: it has no ':' after the 'S'.
            return i;
        }
    }
    return text.size();
}

// Parts may come in any order or be left out, but none may appear twice and the text must have at
// least one.
bool IsSddl(Text text)
{
    if (text.empty()) {
        return false;
    }
    bool seen[4] = {false, false, false, false};
    std::size_t at = 0;
    while (at < text.size()) {
        if (at + 1 >= text.size() || text[at + 1] != u':') {
            return false;
        }
        const char16_t kind = text[at];
        const int index = kind == u'O' ? 0 : kind == u'G' ? 1 : kind == u'D' ? 2 : kind == u'S' ? 3 : -1;
        if (index < 0 || seen[index]) {
            return false;
        }
        seen[index] = true;
        // In "O:BAG:SY" the search from 2 stops at 4, where "G:" begins, and the body is "BA". The
        // next turn starts at that 4 and reads "SY".
        const std::size_t end = NextPart(text, at + 2);
        const Text body = text.substr(at + 2, end - at - 2);
        if (index < 2 ? !IsAccount(body) : !IsAcl(body)) {
            return false;
        }
        at = end;
    }
    return true;
}

}  // namespace

extern "C" BOOL ConvertStringSecurityDescriptorToSecurityDescriptorW(LPCWSTR sddl, DWORD revision,
                                                                      PSECURITY_DESCRIPTOR* descriptor, PULONG size)
{
    // Cleared before the checks, so a failed call leaves the caller with null rather than an old
    // pointer.
    if (descriptor != nullptr) {
        *descriptor = nullptr;
    }
    if (sddl == nullptr || descriptor == nullptr || revision != SDDL_REVISION_1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const Text text(sddl, standin::detail::WideLength(sddl));
    if (!IsSddl(text)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // "D:P" has 3 characters and takes 8 + 4 * 2 = 16 bytes, header and terminator included; this
    // is also the size reported to the caller.
    const std::size_t bytes = sizeof(DescriptorHeader) + (text.size() + 1) * sizeof(WCHAR);
    void* block = LocalAlloc(LMEM_FIXED, bytes);
    if (block == nullptr) {
        return FALSE;  // LocalAlloc set the error
    }
    const DescriptorHeader header{kDescriptorMagic, static_cast<std::uint32_t>(text.size())};
    std::memcpy(block, &header, sizeof header);
    std::memcpy(static_cast<BYTE*>(block) + sizeof header, sddl, (text.size() + 1) * sizeof(WCHAR));
    *descriptor = block;
    if (size != nullptr) {
        *size = static_cast<ULONG>(bytes);
    }
    return TRUE;
}

namespace standin::detail {

std::optional<std::u16string> DescriptorText(PSECURITY_DESCRIPTOR descriptor)
{
    if (descriptor == nullptr) {
        return std::nullopt;
    }
    DescriptorHeader header;
    // Copied out rather than read through a cast pointer, so the block's alignment does not
    // matter. At least 8 bytes must be readable at `descriptor`, as the magic is known only after
    // this.
    std::memcpy(&header, descriptor, sizeof header);
    if (header.magic != kDescriptorMagic) {
        return std::nullopt;
    }
    std::u16string text(header.length, u'\0');
    std::memcpy(text.data(), static_cast<const BYTE*>(descriptor) + sizeof header, header.length * sizeof(WCHAR));
    return text;
}

}  // namespace standin::detail
