// The bidirectional DLL of the tests. What it answers comes from a scenario file beside it (its
// Windows path with ".scenario" appended), one "key=value" per line:
//   dllmain=refuse         DllMain refuses the attach
//   instance=N             the instance's number in the log (default 4660; 0: GetBidiInstance
//                          gives no instance)
//   series=TEXT            GetPrinterSeries's text (absent: a null pointer)
//   series-later=TEXT      GetPrinterSeries's text from its second call on (absent: as the first)
//   model=TEXT             GetPrinterModel's text (absent: a null pointer)
//   series-unterminated=N  GetPrinterSeries answers N characters without a terminator
//   color=N, bidi=N        what IsColorPrinter and IsBidiAvailable return (default 1)
// A printer may have a scenario of its own: the DLL's path, ".", the printer's name and
// ".scenario". Every call is appended to a log beside the scenario that the instance reads (".log"
// in place of ".scenario"; the attach and the detach to the DLL's own), one line each, so that
// tests can check the order of the calls and that every instance is freed before the unload.
//
// Each GetBidiInstance makes an instance of its own, which reads the scenario then and keeps its
// answers and texts until it is freed: model selections of several printers may run at once, each
// with its own. Built in variants that leave out one export each (BIDI_WITHOUT_FREE,
// BIDI_WITHOUT_SERIES, BIDI_WITHOUT_INSTANCE).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "standin/files.h"
#include "win/modules.h"
#include "win/spooler.h"

namespace {

using Scenario = std::map<std::string, std::string>;

HMODULE g_module = nullptr;
std::u16string g_path;  // taken at the attach: the module may be gone from the list at the detach

std::u16string OwnPath()
{
    WCHAR path[520] = {};
    const DWORD length = GetModuleFileNameW(g_module, path, 520);
    return std::u16string(path, length);
}

std::optional<std::filesystem::path> HostFile(const std::u16string& windowsPath)
{
    return standin::HostPath(windowsPath);
}

void LogTo(const std::u16string& windowsPath, const std::string& line)
{
    const auto path = HostFile(windowsPath);
    if (path) {
        std::ofstream(*path, std::ios::app) << line << "\n";
    }
}

Scenario ReadScenario(const std::u16string& windowsPath)
{
    Scenario scenario;
    const auto path = HostFile(windowsPath);
    if (!path) {
        return scenario;
    }
    std::ifstream file(*path);
    std::string line;
    while (std::getline(file, line)) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos) {
            scenario[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return scenario;
}

bool Has(const Scenario& scenario, const std::string& key) { return scenario.count(key) != 0; }

long Number(const Scenario& scenario, const std::string& key, long fallback)
{
    return Has(scenario, key) ? std::strtol(scenario.at(key).c_str(), nullptr, 10) : fallback;
}

// ASCII scenario text as wide text.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The printer's name as the spooler knows it; empty when it cannot be read.
std::u16string PrinterName(HANDLE printer)
{
    DWORD needed = 0;
    if (printer == nullptr || GetPrinterW(printer, 4, nullptr, 0, &needed) || needed == 0) {
        return std::u16string();
    }
    std::vector<BYTE> buffer(needed);
    if (!GetPrinterW(printer, 4, buffer.data(), needed, &needed)) {
        return std::u16string();
    }
    const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    return info->pPrinterName != nullptr ? std::u16string(info->pPrinterName) : std::u16string();
}

// The files an instance for the printer reads and writes, without their extension: the printer's
// own when it has a scenario, else the DLL's. (Unused in the build without GetBidiInstance.)
[[maybe_unused]] std::u16string FilesFor(HANDLE printer)
{
    const std::u16string name = PrinterName(printer);
    if (!name.empty()) {
        const std::u16string own = g_path + u"." + name;
        const auto scenario = HostFile(own + u".scenario");
        std::error_code ignored;
        if (scenario && std::filesystem::exists(*scenario, ignored)) {
            return own;
        }
    }
    return g_path;
}

struct Instance {
    ULONG_PTR number = 0;  // what the log calls it
    std::u16string files;
    Scenario scenario;
    int seriesCalls = 0;
    std::list<std::u16string> texts;  // every text handed out stays valid until the instance is freed
    std::unique_ptr<WCHAR[]> unterminated;

    void Log(const std::string& line) const { LogTo(files + u".log", line); }
    const WCHAR* Keep(std::u16string text)
    {
        texts.push_back(std::move(text));
        return texts.back().c_str();
    }
};

std::mutex g_instancesLock;
std::set<Instance*> g_instances;

// The instance behind a value that GetBidiInstance gave; null, with a line in the DLL's log, for
// any other value.
Instance* Find(ULONG_PTR value, const char* call)
{
    {
        std::lock_guard guard(g_instancesLock);
        auto* instance = reinterpret_cast<Instance*>(value);
        if (g_instances.count(instance) != 0) {
            return instance;
        }
    }
    LogTo(g_path + u".log", std::string(call) + " unknown " + std::to_string(value));
    return nullptr;
}

std::string Call(const char* name, const Instance& instance)
{
    return std::string(name) + " " + std::to_string(instance.number);
}

// A yes-or-no answer of the scenario's key (1 when it has none); 0 for an unknown instance.
INT Flag(ULONG_PTR value, const char* call, const char* key)
{
    Instance* instance = Find(value, call);
    if (instance == nullptr) {
        return 0;
    }
    instance->Log(Call(call, *instance));
    return static_cast<INT>(Number(instance->scenario, key, 1));
}

}  // namespace

extern "C" PLATFORM_API BOOL WINAPI DllMain(HMODULE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = module;
        g_path = OwnPath();
        LogTo(g_path + u".log", "attach");
        return ReadScenario(g_path + u".scenario")["dllmain"] == "refuse" ? FALSE : TRUE;
    }
    if (reason == DLL_PROCESS_DETACH) {
        // Instances that nobody freed (a DLL without FreeBidiInstance) go with the DLL.
        std::lock_guard guard(g_instancesLock);
        for (Instance* instance : g_instances) {
            delete instance;
        }
        g_instances.clear();
        LogTo(g_path + u".log", "detach");
    }
    return TRUE;
}

#ifndef BIDI_WITHOUT_INSTANCE
extern "C" PLATFORM_API ULONG_PTR GetBidiInstance(HANDLE printer, ULONG_PTR context)
{
    auto instance = std::make_unique<Instance>();
    instance->files = FilesFor(printer);
    instance->scenario = ReadScenario(instance->files + u".scenario");
    instance->number = static_cast<ULONG_PTR>(Number(instance->scenario, "instance", 4660));
    instance->Log(std::string("GetBidiInstance ") + (printer != nullptr ? "printer " : "null ") +
                  std::to_string(context) + " -> " + std::to_string(instance->number));
    if (instance->number == 0) {
        return 0;
    }
    std::lock_guard guard(g_instancesLock);
    g_instances.insert(instance.get());
    return reinterpret_cast<ULONG_PTR>(instance.release());
}
#endif

#ifndef BIDI_WITHOUT_FREE
extern "C" PLATFORM_API void FreeBidiInstance(ULONG_PTR value)
{
    Instance* instance = Find(value, "FreeBidiInstance");
    if (instance == nullptr) {
        return;
    }
    instance->Log(Call("FreeBidiInstance", *instance));
    std::lock_guard guard(g_instancesLock);
    g_instances.erase(instance);
    delete instance;
}
#endif

#ifndef BIDI_WITHOUT_SERIES
extern "C" PLATFORM_API const WCHAR* GetPrinterSeries(ULONG_PTR value)
{
    Instance* instance = Find(value, "GetPrinterSeries");
    if (instance == nullptr) {
        return nullptr;
    }
    instance->Log(Call("GetPrinterSeries", *instance));
    const Scenario& scenario = instance->scenario;
    if (Has(scenario, "series-unterminated")) {
        const long count = Number(scenario, "series-unterminated", 0);
        instance->unterminated = std::make_unique<WCHAR[]>(static_cast<size_t>(count));
        for (long i = 0; i < count; ++i) {
            instance->unterminated[static_cast<size_t>(i)] = u'S';
        }
        return instance->unterminated.get();
    }
    if (++instance->seriesCalls > 1 && Has(scenario, "series-later")) {
        return instance->Keep(Wide(scenario.at("series-later")));
    }
    if (!Has(scenario, "series")) {
        return nullptr;
    }
    return instance->Keep(Wide(scenario.at("series")));
}
#endif

extern "C" PLATFORM_API const WCHAR* GetPrinterModel(ULONG_PTR value)
{
    Instance* instance = Find(value, "GetPrinterModel");
    if (instance == nullptr) {
        return nullptr;
    }
    instance->Log(Call("GetPrinterModel", *instance));
    if (!Has(instance->scenario, "model")) {
        return nullptr;
    }
    return instance->Keep(Wide(instance->scenario.at("model")));
}

extern "C" PLATFORM_API INT IsColorPrinter(ULONG_PTR value) { return Flag(value, "IsColorPrinter", "color"); }

extern "C" PLATFORM_API INT IsBidiAvailable(ULONG_PTR value) { return Flag(value, "IsBidiAvailable", "bidi"); }
