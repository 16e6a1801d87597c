// Held jobs (print and hold), and the copy count lines of the job.
#pragma once

class GdlSnapshot;
struct PjlWriter;

// The held-job writer for PrintAndHoldMode 32 (private, with its PIN), 64 (public), 128 (store)
// or 256 (proof). Each ends with the job's QTY line unless `withQuantity` is false, which the job
// settings ask for when a later copies line carries the count (a job gets one QTY line only).
// Other modes write nothing.
void WritePjlHeldJob(const PjlWriter& writer, bool withQuantity);
void WritePjlHoldPrivate(const PjlWriter& writer, bool withQuantity);
void WritePjlHoldPublic(const PjlWriter& writer, bool withQuantity);
void WritePjlHoldStore(const PjlWriter& writer, bool withQuantity);
void WritePjlHoldProof(const PjlWriter& writer, bool withQuantity);

// Whether PrintAndHoldMode names one of the four held-job modes.
bool IsHeldJobMode(const PjlWriter& writer);

// LDUPLICATEHELDJOBS: SAVE when KeepPreviousJobs is set, else DELETE.
void WritePjlDuplicateHeldJobs(const PjlWriter& writer);

// The count the printer is to make: 1 when the host makes the copies or collates them, else the
// public dmCopies.
int PjlJobQuantity(const PjlWriter& writer);
// Whether WritePjlCopies writes a QTY line: collation by the printer on a model of another vendor.
bool IsPjlCopiesLineWanted(const PjlWriter& writer);
// That QTY line, with PjlJobQuantity.
void WritePjlCopies(const PjlWriter& writer);

// LBLANKPAGES=PRINT when the job's layout needs the printer to keep blank pages.
void WritePjlBlankPages(const PjlWriter& writer);
