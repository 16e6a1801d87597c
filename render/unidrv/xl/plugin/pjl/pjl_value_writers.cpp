/*
 * Writes job settings that take a single line each. Timeout and font priority are fixed text; the
 * other four each pass a constant ValueSetting to WriteValueSetting, which does the feature test,
 * the lookup and the write. Another setting of that kind needs only its keywords, its ValueSetting
 * and a one-line function.
 */
#include "plugin/pjl/pjl_value_writers.h"

#include <span>

#include "plugin/pjl/pjl_writer.h"
#include "settings/devmode/private_devmode.h"

namespace {

struct ValueKeyword {
    BYTE value;
    const char* keyword;
};

// One setting: the feature the model must have, the private DEVMODE byte, its keywords, the
// keyword for any other value (null: nothing is written) and the line.
struct ValueSetting {
    const char* feature;
    // A pointer to member, so that one routine can read a different DEVMODE byte for each setting.
    BYTE PrivateDevmode::*field;
    // Only a view: the keyword array must outlive the setting, as the static ones below do.
    std::span<const ValueKeyword> keywords;
    const char* otherKeyword;
    // Must hold exactly one %s, which takes the keyword.
    const char* format;
};

constexpr ValueKeyword kDryTimeDelays[] = {{1, "NORMAL"}, {2, "MEDIUM"}, {3, "EXTENDED"}};
// Only 0 needs a row, since every other value takes the setting's other keyword, ON.
constexpr ValueKeyword kSharpen[] = {{0, "OFF"}};
constexpr ValueKeyword kPrintQualities[] = {{1, "DRAFT"}, {2, "NORMAL"}, {3, "HIGH"}};
constexpr ValueKeyword kExpressModes[] = {{1, "OFF"}, {2, "ON"}};

constexpr ValueSetting kDryTimeDelay = {"JobDryTimeDelay", &PrivateDevmode::JobDryTimeDelay, kDryTimeDelays, nullptr,
                                        "@PJL SET LDRYTIMEDELAY=%s\n"};
constexpr ValueSetting kSharpenOutput = {"JobSharpenOutput", &PrivateDevmode::JobSharpenOutput, kSharpen, "ON",
                                         "@PJL SET LSHARPEN=%s\n"};
constexpr ValueSetting kPrintQuality = {"PrintQuality", &PrivateDevmode::PrintQuality, kPrintQualities, "AUTO",
                                        "@PJL SET PRINTQUALITY=%s\n"};
constexpr ValueSetting kExpressMode = {"JobExpressMode", &PrivateDevmode::JobExpressMode, kExpressModes, nullptr,
                                       "@PJL SET LPRINTEXPRESSMODE=%s\n"};

// Starts from the keyword for other values and lets a matching row replace it. PrintQuality 2
// gives NORMAL and 9 gives AUTO, while JobExpressMode 0 matches no row, leaves the keyword null
// and writes nothing.
void WriteValueSetting(const PjlWriter& writer, const ValueSetting& setting)
{
    if (!writer.HasFeature(setting.feature)) {
        return;
    }
    const BYTE value = writer.pdm->*setting.field;
    const char* keyword = setting.otherKeyword;
    for (const ValueKeyword& row : setting.keywords) {
        if (row.value == value) {
            keyword = row.keyword;
        }
    }
    if (keyword != nullptr) {
        writer.Write(setting.format, keyword);
    }
}

}  // namespace

// Depends on neither a feature nor the DEVMODE, so each call writes the line.
void WritePjlTimeout(const PjlWriter& writer) { writer.Write("@PJL SET TIMEOUT=0\n"); }

void WritePjlFontPriority(const PjlWriter& writer) { writer.Write("@PJL SET LPARM:PCL LFONTPRIORITY=NORESOLUTION\n"); }

void WritePjlDryTimeDelay(const PjlWriter& writer) { WriteValueSetting(writer, kDryTimeDelay); }

void WritePjlSharpen(const PjlWriter& writer) { WriteValueSetting(writer, kSharpenOutput); }

void WritePjlPrintQuality(const PjlWriter& writer) { WriteValueSetting(writer, kPrintQuality); }

void WritePjlExpressMode(const PjlWriter& writer) { WriteValueSetting(writer, kExpressMode); }
