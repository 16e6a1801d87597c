#include "security/sddl_access.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "standin/identity.h"

namespace standin::detail {

namespace {

using Text = std::u16string_view;

constexpr std::uint32_t kWriteMask = 0x00000002u | 0x00000004u | 0x40000000u | 0x10000000u;

bool UserIsAccount(Text account, bool administrator)
{
    return account == u"WD" || account == u"AU" || account == u"IU" || account == u"BU" ||
           (administrator && account == u"BA");
}

bool RightsWrite(Text rights)
{
    if (rights.size() > 2 && rights[0] == u'0' && (rights[1] == u'x' || rights[1] == u'X')) {
        std::uint32_t mask = 0;
        for (std::size_t i = 2; i < rights.size(); ++i) {
            const char16_t c = rights[i];
            // Setting bit 0x20 folds upper case into lower: 'C' becomes 'c' and gives 12. "0x1F"
            // gathers 1, then 1 * 16 + 15 = 31, which holds bits of kWriteMask and so counts as
            // writing.
            const std::uint32_t digit = c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10;
            mask = mask << 4 | digit;
        }
        return (mask & kWriteMask) != 0;
    }
    // Stepping by two keeps to word boundaries: "FRGW" is read as "FR" and "GW".
    for (std::size_t i = 0; i + 1 < rights.size(); i += 2) {
        const Text right = rights.substr(i, 2);
        if (right == u"GA" || right == u"GW" || right == u"FA" || right == u"FW") {
            return true;
        }
    }
    return false;
}

// The fields of one ACE's text between its parentheses.
std::u16string_view Field(Text ace, int index)
{
    for (int i = 0; i < index; ++i) {
        const std::size_t semicolon = ace.find(u';');
        if (semicolon == Text::npos) {
            return {};
        }
        ace.remove_prefix(semicolon + 1);
    }
    return ace.substr(0, ace.find(u';'));
}

}  // namespace

std::optional<bool> SddlGrantsWrite(std::u16string_view sddl)
{
    // The DACL starts at "D:" outside parentheses and runs to the next part or the end.
    std::size_t start = Text::npos;
    int depth = 0;
    for (std::size_t i = 0; i + 1 < sddl.size(); ++i) {
        if (sddl[i] == u'(') {
            ++depth;
        } else if (sddl[i] == u')') {
            --depth;
        } else if (depth == 0 && sddl[i] == u'D' && sddl[i + 1] == u':') {
            start = i + 2;
            break;
        }
    }
    if (start == Text::npos) {
        return true;  // no DACL: no restriction
    }
    Text dacl = sddl.substr(start);
    // The cut at ':' keeps the letter of a following part, so "PAIS:(" gives "PAIS"; this does not
    // disturb the two searches below.
    const Text flags = dacl.substr(0, std::min(dacl.find(u'('), dacl.find(u':')));
    if (flags.find(u"NO_ACCESS_CONTROL") != Text::npos) {
        return true;  // a null DACL
    }
    const bool isProtected = flags.find(u'P') != Text::npos;
    const bool administrator = UserIsAdministrator();
    while (true) {
        const std::size_t open = dacl.find(u'(');
        const std::size_t nextPart = dacl.find(u':');
        // A ':' ahead of the next '(' belongs to a following part, so the ACEs of a SACL are not
        // taken for the DACL's.
        if (open == Text::npos || (nextPart != Text::npos && nextPart < open)) {
            break;
        }
        const std::size_t close = dacl.find(u')', open);
        if (close == Text::npos) {
            break;
        }
        const Text ace = dacl.substr(open + 1, close - open - 1);
        const Text type = Field(ace, 0);
        if (UserIsAccount(Field(ace, 5), administrator) && RightsWrite(Field(ace, 2))) {
            if (type == u"D") {
                return false;
            }
            // Other types, such as object ACEs (OA, OD), decide nothing and the walk goes on.
            if (type == u"A") {
                return true;
            }
        }
        dacl.remove_prefix(close + 1);
    }
    return isProtected ? std::optional<bool>(false) : std::nullopt;
}

}  // namespace standin::detail
