// Quillet as a whole: the command line, then the run against the printer it names.
#pragma once

#include <string>
#include <vector>

namespace quillet {

// `arguments` starts with the program name. Prints nothing; the exit code is 0 whatever happens.
int RunQuillet(const std::vector<std::u16string>& arguments);

}  // namespace quillet
