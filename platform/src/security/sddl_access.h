// What a recorded SDDL text grants the stand-in's user: the write test of the file system.
#pragma once

#include <optional>
#include <string_view>

namespace standin::detail {

// Whether the DACL of a valid SDDL text lets the user write (create entries in a folder, write
// its files). The ACEs are read in order without regard to their inheritance flags; the user is
// Everyone (WD), an authenticated (AU), interactive (IU) and ordinary user (BU), and a built-in
// administrator (BA) when the stand-in's user is one. A deny ACE with a write right decides
// "no", an allow ACE with one "yes"; nullopt when no ACE decides. A text without a DACL grants
// everything ("yes"); a protected DACL ("D:P...") that does not decide gives "no".
std::optional<bool> SddlGrantsWrite(std::u16string_view sddl);

}  // namespace standin::detail
