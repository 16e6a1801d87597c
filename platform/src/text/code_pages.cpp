/*
 * Maps code page numbers to ICU converter names and decides which pages are supported. Pseudo
 * pages are turned into configured ones by ResolveCodePage, which the lookups do not call
 * themselves, so callers resolve first.
 */
#include "code_pages.h"

#include "win/text.h"

namespace standin::text {
namespace {

struct CodePageName {
    UINT codePage;
    const char* converter;
};

constexpr CodePageName kCodePages[] = {
    {437, "ibm-437"},         {850, "ibm-850"},         {852, "ibm-852"},         {866, "ibm-866"},
    {874, "windows-874"},     {932, "windows-932"},     {936, "windows-936"},     {949, "windows-949"},
    {950, "windows-950"},     {1250, "windows-1250"},   {1251, "windows-1251"},   {1252, "windows-1252"},
    {1253, "windows-1253"},   {1254, "windows-1254"},   {1255, "windows-1255"},   {1256, "windows-1256"},
    {1257, "windows-1257"},   {1258, "windows-1258"},   {28591, "ISO-8859-1"},    {28592, "ISO-8859-2"},
    {28593, "ISO-8859-3"},    {28594, "ISO-8859-4"},    {28595, "ISO-8859-5"},    {28596, "ISO-8859-6"},
    {28597, "ISO-8859-7"},    {28598, "ISO-8859-8"},    {28599, "ISO-8859-9"},    {28605, "ISO-8859-15"},
};

}  // namespace

const char* ConverterName(UINT codePage)
{
    for (const CodePageName& row : kCodePages) {
        if (row.codePage == codePage) {
            return row.converter;
        }
    }
    return nullptr;
}

// The result is not checked for support. CP_MACCP passes through unchanged and, having no row in
// the table, counts as unsupported.
UINT ResolveCodePage(UINT codePage)
{
    switch (codePage) {
    case CP_ACP:
    case CP_THREAD_ACP:
        return GetACP();
    case CP_OEMCP:
        return GetOEMCP();
    default:
        return codePage;
    }
}

// UTF-8 is tested on its own because ConverterName gives null for it; 1252 passes through its
// table row.
bool IsSupportedCodePage(UINT codePage) { return codePage == CP_UTF8 || ConverterName(codePage) != nullptr; }

}  // namespace standin::text

extern "C" BOOL IsValidCodePage(UINT codePage)
{
    // The pseudo pages CP_ACP and friends are not code pages of their own.
    if (codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_MACCP || codePage == CP_THREAD_ACP) {
        return FALSE;
    }
    // Here CP_UTF8 and pages with a table row, such as 932, give TRUE.
    return standin::text::IsSupportedCodePage(codePage) ? TRUE : FALSE;
}
