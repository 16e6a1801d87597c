// The bidirectional DLL of the tests. What it answers comes from a scenario file beside it (its
// Windows path with ".scenario" appended), one "key=value" per line:
//   dllmain=refuse         DllMain refuses the attach
//   instance=N             what GetBidiInstance returns (default 4660; 0: no instance)
//   series=TEXT            GetPrinterSeries's text (absent: a null pointer)
//   series-later=TEXT      GetPrinterSeries's text from its second call on (absent: as the first)
//   model=TEXT             GetPrinterModel's text (absent: a null pointer)
//   series-unterminated=N  GetPrinterSeries answers N characters without a terminator
//   color=N, bidi=N        what IsColorPrinter and IsBidiAvailable return (default 1)
// Every call is appended to a log beside it (".log"), one line each, so that tests can check the
// order of the calls and that every instance is freed before the unload. Built in variants that
// leave out one export each (BIDI_WITHOUT_FREE, BIDI_WITHOUT_SERIES, BIDI_WITHOUT_INSTANCE).
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "standin/files.h"
#include "win/modules.h"

namespace {

HMODULE g_module = nullptr;
std::u16string g_path;  // taken at the attach: the module may be gone from the list at the detach
std::map<std::string, std::string> g_scenario;
std::u16string g_series;
int g_seriesCalls = 0;  // since the scenario was read
std::u16string g_model;
std::unique_ptr<WCHAR[]> g_unterminated;

std::u16string OwnPath()
{
    WCHAR path[520] = {};
    const DWORD length = GetModuleFileNameW(g_module, path, 520);
    return std::u16string(path, length);
}

std::optional<std::filesystem::path> Beside(const char16_t* suffix)
{
    return standin::HostPath(g_path + suffix);
}

void Log(const std::string& line)
{
    const auto path = Beside(u".log");
    if (path) {
        std::ofstream(*path, std::ios::app) << line << "\n";
    }
}

void ReadScenario()
{
    g_scenario.clear();
    g_seriesCalls = 0;
    const auto path = Beside(u".scenario");
    if (!path) {
        return;
    }
    std::ifstream file(*path);
    std::string line;
    while (std::getline(file, line)) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos) {
            g_scenario[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
}

bool Has(const std::string& key) { return g_scenario.count(key) != 0; }

long Number(const std::string& key, long fallback)
{
    return Has(key) ? std::strtol(g_scenario[key].c_str(), nullptr, 10) : fallback;
}

// ASCII scenario text as wide text.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::string Call(const char* name, ULONG_PTR instance) { return std::string(name) + " " + std::to_string(instance); }

}  // namespace

extern "C" PLATFORM_API BOOL WINAPI DllMain(HMODULE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = module;
        g_path = OwnPath();
        ReadScenario();
        Log("attach");
        return g_scenario["dllmain"] == "refuse" ? FALSE : TRUE;
    }
    if (reason == DLL_PROCESS_DETACH) {
        Log("detach");
    }
    return TRUE;
}

#ifndef BIDI_WITHOUT_INSTANCE
extern "C" PLATFORM_API ULONG_PTR GetBidiInstance(HANDLE printer, ULONG_PTR context)
{
    const ULONG_PTR instance = static_cast<ULONG_PTR>(Number("instance", 4660));
    Log(std::string("GetBidiInstance ") + (printer != nullptr ? "printer " : "null ") + std::to_string(context) +
        " -> " + std::to_string(instance));
    return instance;
}
#endif

#ifndef BIDI_WITHOUT_FREE
extern "C" PLATFORM_API void FreeBidiInstance(ULONG_PTR instance) { Log(Call("FreeBidiInstance", instance)); }
#endif

#ifndef BIDI_WITHOUT_SERIES
extern "C" PLATFORM_API const WCHAR* GetPrinterSeries(ULONG_PTR instance)
{
    Log(Call("GetPrinterSeries", instance));
    if (Has("series-unterminated")) {
        const long count = Number("series-unterminated", 0);
        g_unterminated = std::make_unique<WCHAR[]>(static_cast<size_t>(count));
        for (long i = 0; i < count; ++i) {
            g_unterminated[static_cast<size_t>(i)] = u'S';
        }
        return g_unterminated.get();
    }
    if (++g_seriesCalls > 1 && Has("series-later")) {
        g_series = Wide(g_scenario["series-later"]);
        return g_series.c_str();
    }
    if (!Has("series")) {
        return nullptr;
    }
    g_series = Wide(g_scenario["series"]);
    return g_series.c_str();
}
#endif

extern "C" PLATFORM_API const WCHAR* GetPrinterModel(ULONG_PTR instance)
{
    Log(Call("GetPrinterModel", instance));
    if (!Has("model")) {
        return nullptr;
    }
    g_model = Wide(g_scenario["model"]);
    return g_model.c_str();
}

extern "C" PLATFORM_API INT IsColorPrinter(ULONG_PTR instance)
{
    Log(Call("IsColorPrinter", instance));
    return static_cast<INT>(Number("color", 1));
}

extern "C" PLATFORM_API INT IsBidiAvailable(ULONG_PTR instance)
{
    Log(Call("IsBidiAvailable", instance));
    return static_cast<INT>(Number("bidi", 1));
}
