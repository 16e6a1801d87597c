// Conversion of a stored private DEVMODE part into the current layout.
#pragma once

#include <cstddef>

#include "win/devmode.h"
#include "win/types.h"

// Reads at most `inputSize` bytes of `input` and writes the current record (kPrivateDevmodeSize
// bytes) into `output`, whatever the stored dwSize claims; `input` and `output` may be the same
// buffer. A record of another signature or version, or one too short to hold its header, is
// replaced by the defaults; a shorter record of ours keeps its bytes and gets defaults beyond
// them. With a public DEVMODE, input bins and media types that are 0 take its dmDefaultSource
// and dmMediaType.
// FALSE, with nothing written, without an input or an output, or when the output is smaller
// than the record.
BOOL ConvertPrivateDevmode(const DEVMODEW* publicDevmode, const void* input, size_t inputSize, void* output,
                           size_t outputSize);
