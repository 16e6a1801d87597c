// Runs a job description on a printer description through the loaded plug-in, the way the
// universal driver and the engine do: the spooler's printer and job, the DEVMODE, EnablePDEV,
// document and page calls through the hooks, ResetDC where the job asks, and DisablePDEV.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "job_description.h"
#include "plugin_loader.h"
#include "printer_description.h"
#include "unidrv_device.h"

namespace host {

struct JobResult {
    std::vector<BYTE> spool;                 // every byte the job wrote, unless spooled to a file
    std::filesystem::path spoolFile;         // where the bytes went when the job was spooled to a file
    std::uint64_t spoolSize = 0;             // how many bytes the job wrote
    std::vector<UnidrvCallRecord> unidrv;    // calls that reached the universal driver
    int documents = 0;
    int pages = 0;
};

// False with `error` saying what failed. The stand-in's spooler, files and modules are reset
// afterwards. With a `spoolFile`, the job's bytes are written there as the plug-in sends them
// (the file is created or emptied) and not held in `result.spool`.
bool RunJob(const PrinterDescription& printer, const JobDescription& job, const PluginLoadOptions& load,
            JobResult& result, std::string& error, const std::filesystem::path& spoolFile = {});

}  // namespace host
