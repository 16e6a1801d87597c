// A small snapshot for the option-list tests and readers of the packed lists that the caller's
// buffer receives (pointer entries read back as offsets into the buffer).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "snapshot_getter_text.h"

namespace optionstest {

using gettertest::Attribute;
using gettertest::Feature;
using gettertest::Option;

// MediaSize lists two named options; PaperSize holds the page numbers that every paper list reads;
// the n-up feature has the usual pages-per-sheet options; U1 has no name of any kind.
inline const std::u16string kOptionsBody =
    Attribute(u"*HorizontalUnits", u"600") + Attribute(u"*VerticalUnits", u"1200") +
    Feature(u"MediaSize", Option(u"A4", Attribute(u"*Name", u"Big")) +
                              Option(u"A5", Attribute(u"*UniresValue", u"Small") + Attribute(u"*Name", u"Ignored"))) +
    Feature(u"PaperSize",
            Option(u"A4", Attribute(u"*Name", u"A4") + Attribute(u"*PageWidth", u"150") +
                              Attribute(u"*PageHeight", u"5100")) +
                Option(u"A5", Attribute(u"*Name", u"A5") + Attribute(u"*PageWidth", u"4961") +
                                  Attribute(u"*PageHeight", u"450")) +
                Option(u"LETTER", Attribute(u"*Name", u"Letter") + Attribute(u"*PageWidth", u"450") +
                                      Attribute(u"*PageHeight", u"1200")) +
                Option(u"B5", Attribute(u"*Name", u"B5") + Attribute(u"*PageWidth", u"5100"))) +
    Feature(u"JobNUpAllDocumentsContiguously",
            Option(u"1") + Option(u"2") + Option(u"4") + Option(u"6") + Option(u"9") + Option(u"16")) +
    Feature(u"Unnamed", Option(u"U1"));

inline constexpr unsigned char kUntouched = 0xAB;

// A caller's buffer, filled with kUntouched so that bytes left alone show.
struct ListBuffer {
    explicit ListBuffer(size_t size) : bytes(size, kUntouched) {}
    void* data() { return bytes.empty() ? nullptr : bytes.data(); }
    DWORD size() const { return static_cast<DWORD>(bytes.size()); }

    // Offset of pointer entry `index` into the buffer (entries need not be aligned).
    std::intptr_t Offset(size_t index) const
    {
        const unsigned char* target = nullptr;
        std::memcpy(&target, bytes.data() + index * sizeof(void*), sizeof(target));
        return target - bytes.data();
    }
    bool EntryUntouched(size_t index) const
    {
        for (size_t at = index * sizeof(void*); at < (index + 1) * sizeof(void*); ++at) {
            if (bytes[at] != kUntouched) {
                return false;
            }
        }
        return true;
    }
    bool AllUntouched() const
    {
        for (const unsigned char byte : bytes) {
            if (byte != kUntouched) {
                return false;
            }
        }
        return true;
    }
    std::string Utf8At(std::intptr_t offset) const
    {
        return std::string(reinterpret_cast<const char*>(bytes.data() + offset));
    }
    std::u16string WideAt(std::intptr_t offset) const
    {
        std::u16string text;
        for (size_t at = static_cast<size_t>(offset); at + 1 < bytes.size(); at += 2) {
            char16_t unit = 0;
            std::memcpy(&unit, bytes.data() + at, 2);
            if (unit == 0) {
                break;
            }
            text.push_back(unit);
        }
        return text;
    }
    // The texts of the first `count` pointer entries.
    std::vector<std::string> Utf8Texts(size_t count) const
    {
        std::vector<std::string> texts;
        for (size_t index = 0; index < count; ++index) {
            texts.push_back(Utf8At(Offset(index)));
        }
        return texts;
    }

    std::vector<unsigned char> bytes;
};

}  // namespace optionstest
