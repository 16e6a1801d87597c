// The administrator's lock document: the printer data value "PrinterLockSettings", a UTF-16 XML
// document whose elements, reached by a setting's lock path and element name, carry the setting's
// `locked` word. Nothing in the plug-in writes it.
#pragma once

#include <cstddef>

#include "win/types.h"

struct IXMLDOMElement;

inline constexpr const WCHAR* kPrinterLockSettingsValueName = u"PrinterLockSettings";

// Reads and parses the printer's lock document and hands its document element (one reference,
// which keeps the document alive) to the caller. False, with *documentElement untouched, when the
// value is missing or empty, cannot be read, or is not a well-formed document (a document type
// declaration included). COM is initialised on the thread for the call's own duration.
bool LoadPrinterLockSettings(HANDLE printer, IXMLDOMElement** documentElement);

// The lock word of one setting: "unlocked", replaced by the `locked` attribute of the element that
// lock path followed by element name reaches from the document element (names match exactly).
// A missing document, path, name or element, or a path of kLockQueryMaxChars or more, reads
// "unlocked". The buffer takes at most bufferChars characters with the terminator. Returns 1.
LONG GetLockDocumentState(IXMLDOMElement* documentElement, const WCHAR* lockPath, const WCHAR* elementName,
                          WCHAR* buffer, size_t bufferChars);

// Longest query, in wide characters with the terminator, that the lock document is asked.
inline constexpr size_t kLockQueryMaxChars = 500;
