// Runs a job description on a printer description through the loaded plug-in, the way the
// universal driver and the engine do: the spooler's printer and job, the DEVMODE, EnablePDEV,
// document and page calls through the hooks, ResetDC where the job asks, and DisablePDEV.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "descriptions/job_description.h"
#include "driver/plugin_loader.h"
#include "descriptions/printer_description.h"
#include "run/standin_session.h"
#include "driver/unidrv_device.h"

namespace host {

// What became of one call of the job description.
struct CallOutcome {
    std::string where;  // its place in the job file: "pages[0].calls[2]"
    CallKind kind = CallKind::Escape;
    std::string name;   // an escape's name from the job file
    bool left = false;  // the plug-in handed it to the universal driver's drawing function
    std::string detail; // why it was left, where the plug-in's answers tell; an escape's answer
};

// Whether a run keeps what became of each call (for --calls), or only counts what the summary
// needs: a record per call grows with the job.
enum class CallRecords { Counted, Kept };

struct JobResult {
    std::vector<BYTE> spool;                 // every byte the job wrote (its spooler jobs in order), unless
                                             // spooled to a file
    std::filesystem::path spoolFile;         // where the bytes went when the job was spooled to a file
    std::uint64_t spoolSize = 0;             // how many bytes the job wrote
    UnidrvCallLog unidrv;                    // calls that reached the universal driver, counted
    // The calls of the job that the plug-in left to the universal driver, counted by kind in the
    // order the kinds first appear.
    std::vector<std::pair<CallKind, std::size_t>> left;
    std::vector<CallOutcome> calls;          // with CallRecords::Kept: one per call of the job, in order
    std::vector<DWORD> jobIds;               // the spooler job of each document
    bool outputSuppressed = false;           // a DEVMODE of the job set SuppressOutput
    int documents = 0;
    int pages = 0;
};

// Collects the bytes of every spooler job started through `printer` (result.jobIds) into
// `result`, in order. False with `error` when the printer went away before they were collected.
bool CollectSpoolJobs(HANDLE printer, JobResult& result, std::string& error);

// The call's name in job files: "escape", "fillPath", "text", ...
const char* CallKindName(CallKind kind);

// Runs one job in the session: on a printer handle of its own, with a plug-in object of its own,
// its bytes collected from its own handle. Jobs of one session may run at the same time on
// different threads, on one printer or on several. False with `error` saying what failed. With a
// `spoolFile`, the job's bytes are written there as the plug-in sends them (the file is created
// or emptied) and not held in `result.spool`.
bool RunJob(JobSession& session, const PrinterDescription& printer, const JobDescription& job, JobResult& result,
            std::string& error, const std::filesystem::path& spoolFile = {},
            CallRecords records = CallRecords::Counted);

// The same with the pages read one at a time as they run: a page's fault in the description stops
// the job with `error` naming its place.
bool RunJob(JobSession& session, const PrinterDescription& printer, const JobDescriptionReader& job,
            JobResult& result, std::string& error, const std::filesystem::path& spoolFile = {},
            CallRecords records = CallRecords::Counted);

// Either of them in a session of its own: the stand-in's spooler, files and modules are reset
// afterwards.
bool RunJob(const PrinterDescription& printer, const JobDescription& job, const PluginLoadOptions& load,
            JobResult& result, std::string& error, const std::filesystem::path& spoolFile = {},
            CallRecords records = CallRecords::Counted);
bool RunJob(const PrinterDescription& printer, const JobDescriptionReader& job, const PluginLoadOptions& load,
            JobResult& result, std::string& error, const std::filesystem::path& spoolFile = {},
            CallRecords records = CallRecords::Counted);

}  // namespace host
