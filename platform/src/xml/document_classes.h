// The stand-in's in-process XML document classes, for CoCreateInstance.
#pragma once

#include "win/com.h"

namespace standin::xml {

// REGDB_E_CLASSNOTREG when clsid is not one of the document classes or is switched off.
HRESULT CreateDocumentInstance(REFCLSID clsid, REFIID riid, void** object);

}  // namespace standin::xml
