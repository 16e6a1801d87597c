// The stand-in system's code pages and languages.
#include <atomic>

#include "code_pages.h"
#include "standin/text.h"
#include "win/locale.h"
#include "win/text.h"

namespace {

// Used both for the initial values and by ResetTextSettings, so a reset returns exactly to the
// starting state.
constexpr UINT kDefaultAnsiCodePage = 1252;
constexpr UINT kDefaultOemCodePage = 437;
constexpr LANGID kDefaultLanguage = 0x0409;

// Each setting is atomic by itself, so it can be read while another thread sets it; nothing ties
// the six together.
std::atomic<UINT> g_ansiCodePage{kDefaultAnsiCodePage};
std::atomic<UINT> g_oemCodePage{kDefaultOemCodePage};
std::atomic<LANGID> g_systemLanguage{kDefaultLanguage};
std::atomic<LANGID> g_userLanguage{kDefaultLanguage};
std::atomic<LANGID> g_systemUILanguage{kDefaultLanguage};
std::atomic<LANGID> g_userUILanguage{kDefaultLanguage};

// Values such as CP_ACP stand for a current setting instead of naming a page. Stored as a setting,
// one would make GetACP or GetOEMCP return another alias, so they are refused before the support
// check.
bool IsConcreteCodePage(UINT codePage)
{
    return codePage != CP_ACP && codePage != CP_OEMCP && codePage != CP_MACCP && codePage != CP_THREAD_ACP &&
           standin::text::IsSupportedCodePage(codePage);
}

}  // namespace

extern "C" UINT GetACP() { return g_ansiCodePage.load(); }
extern "C" UINT GetOEMCP() { return g_oemCodePage.load(); }

extern "C" LANGID GetSystemDefaultLangID() { return g_systemLanguage.load(); }
extern "C" LANGID GetUserDefaultLangID() { return g_userLanguage.load(); }
extern "C" LANGID GetSystemDefaultUILanguage() { return g_systemUILanguage.load(); }
extern "C" LANGID GetUserDefaultUILanguage() { return g_userUILanguage.load(); }

namespace standin {

// On false the former page stays in force.
bool SetAnsiCodePage(UINT codePage)
{
    if (!IsConcreteCodePage(codePage)) {
        return false;
    }
    g_ansiCodePage.store(codePage);
    return true;
}

bool SetOemCodePage(UINT codePage)
{
    if (!IsConcreteCodePage(codePage)) {
        return false;
    }
    g_oemCodePage.store(codePage);
    return true;
}

// Language ids are stored as given, and the four are independent: setting the system language does
// not change the user or UI languages.
void SetSystemLanguage(LANGID language) { g_systemLanguage.store(language); }
void SetUserLanguage(LANGID language) { g_userLanguage.store(language); }
void SetSystemUILanguage(LANGID language) { g_systemUILanguage.store(language); }
void SetUserUILanguage(LANGID language) { g_userUILanguage.store(language); }

// Six separate stores, so a thread reading meanwhile may see some settings reset and others not
// yet.
void ResetTextSettings()
{
    g_ansiCodePage.store(kDefaultAnsiCodePage);
    g_oemCodePage.store(kDefaultOemCodePage);
    g_systemLanguage.store(kDefaultLanguage);
    g_userLanguage.store(kDefaultLanguage);
    g_systemUILanguage.store(kDefaultLanguage);
    g_userUILanguage.store(kDefaultLanguage);
}

}  // namespace standin
