/*
 * Converts text between a code page and UTF-16, using ICU. Both entry points clear the output,
 * accept empty input at once, send UTF-8 to its own functions and open a converter for other
 * pages. Callbacks decide what happens to input that cannot be converted: they write a replacement
 * or, in a strict decode, stop the conversion. The code page must already be resolved, since
 * pseudo pages such as CP_ACP have no converter name and fail here.
 */
#include "converter.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ustring.h>

#include <cstring>
#include <algorithm>
#include <memory>

#include "code_pages.h"
#include "utf8_decode.h"
#include "win/text.h"

namespace standin::text {
namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// ICU converters are not shared between threads; each conversion opens its own (the tables
// themselves are cached by ICU).
ConverterPtr OpenConverter(UINT codePage)
{
    const char* name = ConverterName(codePage);
    if (name == nullptr) {
        return nullptr;
    }
    UErrorCode status = U_ZERO_ERROR;
    ConverterPtr converter(ucnv_open(name, &status));
    if (U_FAILURE(status)) {
        return nullptr;
    }
    return converter;
}

// ICU calls this with an error already in status. Setting it back to zero lets the conversion go
// on after U+FFFD has been written in place of the bad bytes.
void SubstituteReplacementCharacter(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                                    UConverterCallbackReason reason, UErrorCode* status)
{
    // Reasons above UCNV_IRREGULAR are reset, close and clone notices, not bad input, and must not
    // write anything.
    if (reason > UCNV_IRREGULAR) {
        return;
    }
    static const UChar replacement = 0xFFFD;
    *status = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, status);
}

// Passed to ICU by address, so it has to outlive the conversion. The callback reads the bytes and
// sets the flag.
struct DefaultCharContext {
    std::string bytes;
    bool used = false;
};

void SubstituteDefaultChar(const void* context, UConverterFromUnicodeArgs* args, const UChar*, int32_t, UChar32,
                           UConverterCallbackReason reason, UErrorCode* status)
{
    if (reason > UCNV_IRREGULAR) {
        return;
    }
    auto* state = static_cast<DefaultCharContext*>(const_cast<void*>(context));
    state->used = true;
    *status = U_ZERO_ERROR;
    ucnv_cbFromUWriteBytes(args, state->bytes.data(), static_cast<int32_t>(state->bytes.size()), 0, status);
}

bool DecodeUtf8(std::string_view input, bool strict, std::u16string& output)
{
    size_t units = 0;
    // Input that MeasureUtf8 accepts is decoded directly into a string of the measured size. Other
    // input goes through ICU, which can substitute or reject.
    if (MeasureUtf8(input, units)) {
        output.resize(units);
        DecodeWellFormedUtf8(input, output.data());
        return true;
    }
    // U_SENTINEL tells ICU to fail on an ill-formed sequence instead of replacing it.
    const UChar32 substitute = strict ? U_SENTINEL : 0xFFFD;
    const auto length = static_cast<int32_t>(input.size());
    UErrorCode status = U_ZERO_ERROR;
    int32_t needed = 0;
    // A first pass without a buffer only measures. It reports a buffer overflow whenever there is
    // output, so that error is expected and not a failure.
    u_strFromUTF8WithSub(nullptr, 0, &needed, input.data(), length, substitute, nullptr, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        return false;
    }
    output.assign(static_cast<size_t>(needed), u'\0');
    // ICU functions return at once when status holds an error, so the overflow must be cleared
    // before the second pass.
    status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(output.data()), needed, &needed, input.data(), length, substitute,
                         nullptr, &status);
    return U_SUCCESS(status);
}

// Measures, then converts, as DecodeUtf8 does. The ill-formed input here is an unpaired surrogate:
// strict fails on it, otherwise U+FFFD takes its place, three bytes in UTF-8.
bool EncodeUtf8(std::u16string_view input, bool strict, std::string& output)
{
    const UChar32 substitute = strict ? U_SENTINEL : 0xFFFD;
    const auto length = static_cast<int32_t>(input.size());
    const auto* source = reinterpret_cast<const UChar*>(input.data());
    UErrorCode status = U_ZERO_ERROR;
    int32_t needed = 0;
    u_strToUTF8WithSub(nullptr, 0, &needed, source, length, substitute, nullptr, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        return false;
    }
    output.assign(static_cast<size_t>(needed), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8WithSub(output.data(), needed, &needed, source, length, substitute, nullptr, &status);
    return U_SUCCESS(status);
}

}  // namespace

bool DecodeToWide(UINT codePage, std::string_view input, bool strict, std::u16string& output)
{
    output.clear();
    // Empty input succeeds before the code page is looked at, even for an unsupported page.
    if (input.empty()) {
        return true;
    }
    if (codePage == CP_UTF8) {
        return DecodeUtf8(input, strict, output);
    }
    ConverterPtr converter = OpenConverter(codePage);
    if (!converter) {
        return false;
    }
    UErrorCode status = U_ZERO_ERROR;
    if (strict) {
        // With the stop callback the first bad sequence ends ucnv_toUChars with an error, which
        // becomes false below.
        ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    } else {
        ucnv_setToUCallBack(converter.get(), SubstituteReplacementCharacter, nullptr, nullptr, nullptr, &status);
    }
    if (U_FAILURE(status)) {
        return false;
    }
    // One byte never gives more than two UTF-16 units.
    output.assign(input.size() * 2 + 2, u'\0');
    const int32_t length =
        ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(output.data()), static_cast<int32_t>(output.size()),
                      input.data(), static_cast<int32_t>(input.size()), &status);
    if (U_FAILURE(status)) {
        output.clear();
        return false;
    }
    // Cuts the buffer to what was written: 3 input bytes get room for 8 units, and plain ASCII
    // leaves 3.
    output.resize(static_cast<size_t>(length));
    return true;
}

// `strict` matters only for UTF-8 here. For other pages unmappable characters are replaced, and
// usedDefault tells the caller so; it stays false for UTF-8 and on failure.
bool EncodeFromWide(UINT codePage, std::u16string_view input, bool strict, const char* defaultChar,
                    bool& usedDefault, std::string& output)
{
    output.clear();
    usedDefault = false;
    if (input.empty()) {
        return true;
    }
    if (codePage == CP_UTF8) {
        return EncodeUtf8(input, strict, output);
    }
    ConverterPtr converter = OpenConverter(codePage);
    if (!converter) {
        return false;
    }
    DefaultCharContext context;
    const size_t maxCharSize = static_cast<size_t>(ucnv_getMaxCharSize(converter.get()));
    if (defaultChar == nullptr) {
        context.bytes = "?";
    } else {
        // At most one character's worth of bytes is kept: on a page with one byte per character,
        // "ab" becomes "a".
        context.bytes.assign(defaultChar, std::min(std::strlen(defaultChar), maxCharSize));
        // An empty default string stands for a zero byte, so a replaced character still takes up a
        // place in the output.
        if (context.bytes.empty()) {
            context.bytes.assign(1, '\0');
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    // With fallback mappings off, a merely similar character is not used silently; the callback
    // substitutes and records it.
    ucnv_setFallback(converter.get(), false);
    ucnv_setFromUCallBack(converter.get(), SubstituteDefaultChar, &context, nullptr, nullptr, &status);
    if (U_FAILURE(status)) {
        return false;
    }
    // Room for the longest result of each UTF-16 unit, real or substituted: 5 units at 2 bytes
    // give 5 * 2 + 8 = 18 bytes, cut to the real length afterwards.
    const size_t perUnit = std::max(maxCharSize, context.bytes.size());
    output.assign(input.size() * perUnit + 8, '\0');
    const int32_t length = ucnv_fromUChars(converter.get(), output.data(), static_cast<int32_t>(output.size()),
                                           reinterpret_cast<const UChar*>(input.data()),
                                           static_cast<int32_t>(input.size()), &status);
    if (U_FAILURE(status)) {
        output.clear();
        return false;
    }
    output.resize(static_cast<size_t>(length));
    usedDefault = context.used;
    return true;
}

}  // namespace standin::text
