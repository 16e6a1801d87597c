#include "settings/text/pjl_text.h"

#include <cstring>
#include <memory>
#include <string>

#include "settings/text/text_conversion.h"
#include "win/locale.h"
#include "win/text.h"
#include "win/wstring.h"

namespace {

struct LanguageCodePage {
    LANGID language;
    UINT codePage;
};

constexpr LanguageCodePage kPjlCodePages[] = {
    {0x0404, 65001}, {0x0411, 65001}, {0x0412, 65001}, {0x0804, 65001},  // Chinese, Japanese, Korean
    {0x0405, 28592}, {0x040E, 28592}, {0x0415, 28592},                   // Czech, Hungarian, Polish
    {0x0419, 28595},                                                     // Russian
    {0x041F, 28599},                                                     // Turkish
};
constexpr UINT kOtherPjlCodePage = 850;

constexpr char16_t kReplacement = u'*';

// A PJL string value ends at '"' and may not hold control characters (C0, DEL, C1).
bool IsUnsafeCharacter(char16_t ch) { return ch < 0x20 || ch == u'"' || (ch >= 0x7F && ch <= 0x9F); }

// The converted text is checked again, byte by byte in the code page, so that nothing the
// conversion itself produces can end the value or inject a control.
bool IsUnsafeByte(UINT codePage, unsigned char byte)
{
    if (byte < 0x20 || byte == '"' || byte == 0x7F) {
        return true;
    }
    if (codePage == CP_UTF8 || byte < 0x80) {
        return false;
    }
    const char single = static_cast<char>(byte);
    WCHAR decoded = 0;
    if (MultiByteToWideChar(codePage, 0, &single, 1, &decoded, 1) != 1) {
        return true;
    }
    return IsUnsafeCharacter(decoded);
}

// The longest prefix of at most `limit` bytes that does not end inside a UTF-8 sequence.
size_t Utf8CutLength(const char* text, size_t limit)
{
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return cut;
}

}  // namespace

UINT PjlCodePageForLanguage(LANGID language)
{
    for (const LanguageCodePage& row : kPjlCodePages) {
        if (row.language == language) {
            return row.codePage;
        }
    }
    return kOtherPjlCodePage;
}

int WideToPjlString(LPCWSTR text, char* output, int outputSize, bool forceUtf8)
{
    if (text == nullptr || output == nullptr || outputSize <= 0) {
        return 0;
    }
    output[0] = '\0';
    std::u16string safe(text);
    for (char16_t& ch : safe) {
        if (IsUnsafeCharacter(ch)) {
            ch = kReplacement;
        }
    }
    const UINT codePage = forceUtf8 ? CP_UTF8 : PjlCodePageForLanguage(GetSystemDefaultLangID());
    std::unique_ptr<char[]> converted(
        WideToMultiByteAlloc(codePage, safe.c_str(), static_cast<int>(safe.size()) + 1));
    if (!converted) {
        return 0;
    }
    const size_t length = std::strlen(converted.get());
    for (size_t i = 0; i < length; ++i) {
        if (IsUnsafeByte(codePage, static_cast<unsigned char>(converted[i]))) {
            converted[i] = static_cast<char>(kReplacement);
        }
    }

    size_t copied = length;
    if (copied > static_cast<size_t>(outputSize) - 1) {
        copied = static_cast<size_t>(outputSize) - 1;
        if (codePage == CP_UTF8) {
            copied = Utf8CutLength(converted.get(), copied);
        }
    }
    std::memcpy(output, converted.get(), copied);
    output[copied] = '\0';
    return static_cast<int>(length);
}
