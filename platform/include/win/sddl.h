// Security descriptors given as SDDL text. The stand-in's descriptor keeps the text it was made
// from; CreateDirectoryW records that text for the folder it creates (standin/file_security.h).
#pragma once

#include "win/local_memory.h"
#include "win/security_attributes.h"
#include "win/types.h"

#define SDDL_REVISION_1 1

// Accepts owner "O:", group "G:", DACL "D:" and SACL "S:" parts, each at most once; a DACL or SACL
// is optional flags ("P", "AI", "AR") followed by ACEs "(type;flags;rights;object;inherited
// object;account)", accounts as two-letter aliases or "S-1-..." identifiers. Anything else, or a
// revision other than SDDL_REVISION_1: FALSE and ERROR_INVALID_PARAMETER. On success
// *descriptor is a block to be freed with LocalFree and *size (may be null) its size in bytes.
extern "C" PLATFORM_API BOOL ConvertStringSecurityDescriptorToSecurityDescriptorW(LPCWSTR sddl, DWORD revision,
                                                                                   PSECURITY_DESCRIPTOR* descriptor,
                                                                                   PULONG size);
