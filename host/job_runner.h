// Runs a job description on a printer description through the loaded plug-in, the way the
// universal driver and the engine do: the spooler's printer and job, the DEVMODE, EnablePDEV,
// document and page calls through the hooks, ResetDC where the job asks, and DisablePDEV.
#pragma once

#include <string>
#include <vector>

#include "job_description.h"
#include "plugin_loader.h"
#include "printer_description.h"
#include "unidrv_device.h"

namespace host {

struct JobResult {
    std::vector<BYTE> spool;                 // every byte the job wrote
    std::vector<UnidrvCallRecord> unidrv;    // calls that reached the universal driver
    int documents = 0;
    int pages = 0;
};

// False with `error` saying what failed. The stand-in's spooler, files and modules are reset
// afterwards.
bool RunJob(const PrinterDescription& printer, const JobDescription& job, const PluginLoadOptions& load,
            JobResult& result, std::string& error);

}  // namespace host
