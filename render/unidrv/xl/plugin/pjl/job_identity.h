// Who and where a job comes from, as the PJL job start names it: the job's owner in the spooler,
// the logged-in user, the computer, and the printer's driver name. Each reader leaves its output
// empty when the value cannot be had; nothing here throws.
#pragma once

#include <string>

#include "win/types.h"

// How reading the job's owner went.
enum class JobOwnerRead {
    Read,         // the owner is in `owner`
    SizeRefused,  // the size call did not report a buffer size (no such job, no spooler answer)
    ReadFailed,   // the size was known but the record could not be read
};

// The owner of the job (GetJobW level 1: a size call, then the record in a buffer of that size).
JobOwnerRead ReadJobOwner(HANDLE printer, DWORD jobId, std::u16string& owner);

// The logged-in user's name, of at most maxChars - 1 characters; false when it cannot be read.
bool ReadLoggedInUserName(std::u16string& name, DWORD maxChars);
// The computer's name, likewise.
bool ReadComputerName(std::u16string& name, DWORD maxChars);

// The printer's driver name in the ANSI code page (GetPrinterA level 2); false when there is none.
bool ReadPrinterDriverNameA(HANDLE printer, std::string& driverName);
