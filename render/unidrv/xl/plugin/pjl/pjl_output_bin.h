// OUTBIN: the output bin the job is to go to.
#pragma once

struct PjlWriter;

// UPPER for the standard bin; OPTIONALOUTBINn for the optional bin n (1 to 20) when its output
// expander is installed and the model has the bin; nothing for any other selection.
void WritePjlOutputBin(const PjlWriter& writer);
