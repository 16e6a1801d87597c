// The option-keyword pair of the private DEVMODE's JobEnhancedPageResolution field: the text side
// forms the GPD option keyword of the field's value, the value side parses a keyword back.
// (The resolution index of the job needs this one pair; the codec of the other settings lives
// with the settings code.)
#pragma once

#include <cstddef>

class GdlSnapshot;
struct PrivateDevmode;

inline constexpr std::size_t kOptionKeywordBufferSize = 260;

// Writes the keyword (at most 259 bytes and the terminator) into `buffer` of 260 bytes; a value
// outside the list gives "Qnd300dpi". With a snapshot whose JobEnhancedPageResolution feature lacks
// the keyword, the feature's default option is written instead. Without a record nothing is written.
void GetJobEnhancedPageResolutionKeyword(char* buffer, const PrivateDevmode* pdm, GdlSnapshot* snapshot);

// Sets the field from an exactly matching keyword; an unknown keyword leaves it unchanged. With a
// snapshot whose feature lacks the keyword, the feature's default option is applied afterwards.
void SetJobEnhancedPageResolutionFromKeyword(const char* keyword, PrivateDevmode* pdm, GdlSnapshot* snapshot);
