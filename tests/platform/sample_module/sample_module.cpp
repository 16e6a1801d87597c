// A small library for the module loader's tests. Its DllMain reports every call to the test
// program, which defines SampleModuleEvent and answers what DllMain returns.
#include "win/modules.h"

extern "C" BOOL SampleModuleEvent(HMODULE module, DWORD reason) __attribute__((weak));

extern "C" PLATFORM_API BOOL WINAPI DllMain(HMODULE module, DWORD reason, LPVOID)
{
    return SampleModuleEvent != nullptr ? SampleModuleEvent(module, reason) : TRUE;
}

extern "C" PLATFORM_API int SampleModuleValue() { return 42; }
