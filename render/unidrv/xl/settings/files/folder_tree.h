// Removal of a folder with everything below it.
#pragma once

#include "win/types.h"

// Non-zero when the folder and its whole content are gone. Symbolic links and other reparse
// points inside are removed themselves, never followed. Stops at the first entry it cannot
// remove (or whose path would exceed MAX_PATH) and returns 0, leaving the rest.
BOOL DeleteFolderTree(LPCWSTR folder);
