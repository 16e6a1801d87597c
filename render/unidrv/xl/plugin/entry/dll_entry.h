// The plug-in module's entry points: the loader's DllMain and the two exports a COM client asks for.
#pragma once

#include "win/com.h"
#include "win/types.h"

#define PARVEX_EXPORT __attribute__((visibility("default")))

extern "C" {
PARVEX_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);
PARVEX_EXPORT HRESULT STDMETHODCALLTYPE DllGetClassObject(REFCLSID clsid, REFIID riid, LPVOID* object);
PARVEX_EXPORT HRESULT STDMETHODCALLTYPE DllCanUnloadNow();
}
