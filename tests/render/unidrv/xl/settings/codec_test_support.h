// Small helpers for the option-keyword tests: a record read and written at the byte offsets of its
// published layout, and a printer model that names its features, options and default options.
#pragma once

#include <cstddef>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "capability/snapshot/gdl_snapshot.h"
#include "settings/devmode/private_devmode.h"

namespace codec_test {

inline unsigned char* BytesOf(PrivateDevmode& record) { return reinterpret_cast<unsigned char*>(&record); }

// Little-endian field of `width` bytes at `offset`.
inline void Put(PrivateDevmode& record, std::size_t offset, std::size_t width, long long value)
{
    for (std::size_t i = 0; i < width; ++i) {
        BytesOf(record)[offset + i] = static_cast<unsigned char>(static_cast<unsigned long long>(value) >> (8 * i));
    }
}

inline unsigned long long Get(PrivateDevmode& record, std::size_t offset, std::size_t width)
{
    unsigned long long value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value |= static_cast<unsigned long long>(BytesOf(record)[offset + i]) << (8 * i);
    }
    return value;
}

inline signed char GetSigned(PrivateDevmode& record, std::size_t offset)
{
    return static_cast<signed char>(BytesOf(record)[offset]);
}

// A caller buffer of the codec's size, pre-filled so that an untouched buffer shows.
struct KeywordBuffer {
    char text[260];
    KeywordBuffer() { std::strcpy(text, "untouched"); }
    std::string str() const { return text; }
};

class ModelSnapshot final : public GdlSnapshot {
public:
    std::set<std::string> features;
    std::set<std::pair<std::string, std::string>> options;
    std::map<std::string, std::string> defaultOptions;  // a feature without one fails the query

    HRESULT FeatureExists(const char* feature) override
    {
        return feature != nullptr && features.count(feature) != 0 ? S_OK : E_FAIL;
    }
    HRESULT OptionExists(const char* feature, const char* option, ULONG_PTR) override
    {
        return feature != nullptr && option != nullptr && options.count({feature, option}) != 0 ? S_OK : E_FAIL;
    }
    // Clears the buffer first, as the real snapshot does, also when it then fails.
    HRESULT GetDefaultOption(const char* feature, char* buffer, DWORD bufferSize) override
    {
        std::memset(buffer, 0, bufferSize);
        auto it = defaultOptions.find(feature);
        if (it == defaultOptions.end() || bufferSize <= it->second.size()) {
            return E_FAIL;
        }
        std::memcpy(buffer, it->second.c_str(), it->second.size() + 1);
        return S_OK;
    }
};

}  // namespace codec_test
