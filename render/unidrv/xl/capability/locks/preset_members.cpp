#include "capability/locks/preset_members.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "capability/snapshot/gdl_snapshot_base.h"
#include "win/errors.h"

namespace {

// Most member lists fit; a longer one is asked for again at its own size.
constexpr DWORD kSettingsBufferSize = 500;

// The attribute into the whole buffer, cleared first: a layer may answer S_OK without writing
// (an empty text, a value that is no text). *size receives the size the layer reports.
HRESULT AskSettings(GdlSnapshotBase& snapshot, const char* presetOption, std::vector<BYTE>& buffer, DWORD* size)
{
    std::fill(buffer.begin(), buffer.end(), BYTE{0});
    DWORD dataType = 0;
    BYTE* data = buffer.data();
    *size = static_cast<DWORD>(buffer.size());
    return snapshot.GetOptionAttribute(kPresetFeature, presetOption, "Settings", &dataType, &data, size);
}

}  // namespace

PresetMembers ReadPresetMembers(GdlSnapshotBase& snapshot, const char* presetOption)
{
    PresetMembers members;
    if (presetOption == nullptr) {
        return members;
    }
    try {
        std::vector<BYTE> buffer(kSettingsBufferSize);
        DWORD size = 0;
        HRESULT result = AskSettings(snapshot, presetOption, buffer, &size);
        if (result == E_OUTOFMEMORY && size > buffer.size()) {
            buffer.resize(size);
            result = AskSettings(snapshot, presetOption, buffer, &size);
        }
        if (result == E_OUTOFMEMORY) {
            members.readable = false;
            return members;
        }
        if (result != S_OK) {
            return members;
        }
        const char* text = reinterpret_cast<const char*>(buffer.data());
        members.pairs = ParsePresetSettings(std::string_view(text, strnlen(text, buffer.size())));
    } catch (...) {
        // Out of memory while the list exists: its members are unknown.
        members.pairs.clear();
        members.readable = false;
    }
    return members;
}
