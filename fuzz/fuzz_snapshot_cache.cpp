// Arbitrary bytes as a per-model snapshot cache file (the user's, the common one, or the shipped
// snapshot beside the driver's data file) read by a snapshot load through the stand-in file
// system, in the tree layer and in the document layer, for either module family; then a few
// questions to the loaded model. Also the header check and the UTF-8 conversion of cache text
// on their own.
//
// What must hold: a damaged cache file deletes both driver cache folders, a missing or empty one
// deletes nothing, and no deletion ever reaches beyond the driver's folders (whatever model name
// the printer data brings).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "capability/cache/snapshot_cache_file.h"
#include "capability/snapshot/gdl_snapshot.h"
#include "fuzz_support.h"
#include "plugin/entry/module_state.h"
#include "standin/environment.h"
#include "standin/files.h"
#include "standin/modules.h"
#include "standin/registry.h"
#include "standin/spooler.h"
#include "win/spooler.h"
#include "settings/text/text_conversion.h"
#include "win/text.h"

namespace {

constexpr const char16_t* kCommonAppData = u"C:\\ProgramData";
constexpr const char16_t* kUserAppData = u"C:\\Users\\printuser\\AppData\\Roaming";
constexpr const char16_t* kCommonDriverFolder = u"C:\\ProgramData\\Quendal Universal PCL6";
constexpr const char16_t* kUserDriverFolder = u"C:\\Users\\printuser\\AppData\\Roaming\\Quendal Universal PCL6";
constexpr const char16_t* kModelName = u"Quendal QL-4200dn";
constexpr const char16_t* kShippedSnapshot = u"C:\\Drivers\\QDXLGP.gdl";
constexpr const char16_t* kShellFolders = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
// Files outside the two driver cache folders, which no cache read may delete.
constexpr const char16_t* kOutside[] = {
    u"C:\\ProgramData\\outside",
    u"C:\\Users\\printuser\\AppData\\Roaming\\outside",
    u"C:\\Users\\printuser\\outside",
    u"C:\\Drivers\\QDXLGP.GPD",
    u"C:\\outside",
};
constexpr std::string_view kGoodSnapshot =
    "<SnapshotRoot xmlns=\"urn:standin-platform:print:gdl:1.0\"><CONSTRUCT Name=\"*Feature\" Instance=\"Shipped\">"
    "<GDL_ATTRIBUTE Name=\"*Name\">x</GDL_ATTRIBUTE></CONSTRUCT></SnapshotRoot>";

enum class Target { UserCache, CommonCache, Shipped };

bool Exists(std::u16string_view windowsPath)
{
    std::error_code ignored;
    return std::filesystem::exists(*standin::HostPath(windowsPath), ignored);
}

std::u16string CacheFile(const char16_t* folder)
{
    return std::u16string(folder) + u"\\" + kModelName + u".gdl";
}

void Write(std::u16string_view path, std::string_view bytes)
{
    fuzz::FileRoot::Get().Write(path, bytes.data(), bytes.size());
}

// The application-data machine of the cache tests: shell folders, APPDATA, the module, the files.
HANDLE Arrange(bool familyU, const std::u16string& model)
{
    standin::SetRegistryValue(HKEY_LOCAL_MACHINE, kShellFolders,
                              standin::RegistryValue::String(u"Common AppData", kCommonAppData));
    standin::SetRegistryValue(HKEY_CURRENT_USER, kShellFolders, standin::RegistryValue::String(u"AppData", kUserAppData));
    standin::SetEnvironmentVariable(u"APPDATA", std::u16string(kUserAppData));
    g_hModule = standin::RegisterInProcessModule(familyU ? u"C:\\Drivers\\QDULRD.DLL" : u"C:\\Drivers\\QDXLRD.DLL");
    for (const char16_t* outside : kOutside) {
        Write(outside, "m");
    }
    Write(std::u16string(kUserDriverFolder) + u"\\marker", "m");
    Write(std::u16string(kCommonDriverFolder) + u"\\marker", "m");

    standin::PrinterDefinition printer;
    printer.name = u"Quendal QL-4200dn";
    printer.driver.name = u"Quendal Universal PCL6";
    printer.driver.driverPath = u"C:\\Drivers\\unidrv.dll";
    printer.driver.dataFile = u"C:\\Drivers\\QDXLGP.GPD";
    printer.driver.configFile = u"C:\\Drivers\\unidrvui.dll";
    printer.data.push_back(standin::PrinterDataValue::Binary(u"PrinterSelection", {1}));
    printer.data.push_back(standin::PrinterDataValue::String(u"AutomaticPrinterModelName", model, false));
    fuzz::Check(standin::AddPrinter(printer));
    std::u16string name = printer.name;
    HANDLE handle = nullptr;
    fuzz::Check(OpenPrinterW(name.data(), &handle, nullptr));
    return handle;
}

void AskModel(GdlSnapshot& snapshot)
{
    snapshot.FeatureExists("Resolution");
    snapshot.FeatureExists("*Feature");
    snapshot.OptionExists("PaperSize", "LETTER", 0);
    char option[64];
    snapshot.GetDefaultOption("PaperSize", option, sizeof option);
}

void Load(FuzzedDataProvider& input)
{
    const bool useTree = input.ConsumeBool();
    const bool familyU = input.ConsumeBool();
    const Target target = static_cast<Target>(input.ConsumeIntegralInRange<int>(0, 2));
    const bool ownModel = input.ConsumeBool() && input.ConsumeBool();
    std::u16string model = kModelName;
    if (ownModel) {
        const std::string bytes = input.ConsumeRandomLengthString(40);
        model.assign(bytes.begin(), bytes.end());
    }
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    HMODULE savedModule = g_hModule;
    HANDLE printer = Arrange(familyU, model);
    switch (target) {
    case Target::UserCache:
        Write(CacheFile(kUserDriverFolder), bytes);
        break;
    case Target::CommonCache:
        Write(CacheFile(kCommonDriverFolder), bytes);
        break;
    case Target::Shipped:
        break;
    }
    Write(kShippedSnapshot, target == Target::Shipped ? std::string_view(bytes) : kGoodSnapshot);

    GdlSnapshot* snapshot = new GdlSnapshot();
    snapshot->printer = printer;
    if (snapshot->cacheFile != nullptr) {
        snapshot->cacheFile->printer = printer;
    }
    if (snapshot->LoadSnapshot(FALSE, FALSE, useTree ? TRUE : FALSE, FALSE, nullptr) == S_OK) {
        AskModel(*snapshot);
    }
    delete snapshot;

    for (const char16_t* outside : kOutside) {
        fuzz::Check(Exists(outside));
    }
    const bool userKept = Exists(std::u16string(kUserDriverFolder) + u"\\marker");
    const bool commonKept = Exists(std::u16string(kCommonDriverFolder) + u"\\marker");
    if (!ownModel && target == Target::UserCache) {
        // The user's file is read first in every mode and family.
        if (bytes.empty()) {
            fuzz::Check(userKept && commonKept);
        } else if (bytes[0] != '\0' && bytes.rfind("Version-1.0,", 0) != 0) {
            fuzz::Check(!userKept && !commonKept);
        }
    }
    ClosePrinter(printer);
    g_hModule = savedModule;
    standin::ResetModules();
    fuzz::ResetStandIn();
}

// The header check and the conversion of cache text, without files.
void Text(FuzzedDataProvider& input)
{
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    WCHAR* wide = MultiByteToWideAlloc(CP_UTF8, bytes.c_str(), static_cast<int>(bytes.size()) + 1);
    if (wide == nullptr) {
        return;
    }
    const std::u16string original(wide);
    delete[] wide;
    SnapshotText text(original);
    if (SnapshotCacheFile::CheckHeader(text) == S_OK) {
        fuzz::Check(original.rfind(u"Version-1.0,", 0) == 0 && text.View() == original.substr(12));
    } else {
        fuzz::Check(text.View() == original && original.rfind(u"Version-1.0,", 0) != 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20)) {
        return 0;
    }
    FuzzedDataProvider input(data, size);
    if (input.ConsumeIntegralInRange<int>(0, 7) == 0) {
        Text(input);
    } else {
        Load(input);
    }
    return 0;
}
