// DOM helpers of the settings XML document. Elements are found by name without regard to case
// among the direct children only; new elements are made through the parent's document. Every
// helper releases what it looked up; an element it returns carries one reference for the caller.
// A BSTR that cannot be allocated raises E_OUTOFMEMORY (RaisedError), which the caller of the
// walker catches.
#pragma once

#include <cstddef>

#include "win/types.h"

struct IXMLDOMElement;

// The last direct child element whose name equals `name` without regard to case; null when the
// parent is null, has no children, or none matches.
IXMLDOMElement* FindChildElement(IXMLDOMElement* parent, const WCHAR* name);
// A new element of that name appended to the parent; null when it cannot be made.
IXMLDOMElement* AppendChildElement(IXMLDOMElement* parent, const WCHAR* name);

// Sets the attribute `value`; nothing without an element, and nothing for a text that the
// document's import refuses (a character XML 1.0 forbids, more than kSettingsMaxValueChars).
void SetValueAttribute(IXMLDOMElement* element, const WCHAR* text);
// Copies the string value of the last attribute named "value" (any case) into the buffer, cut to
// kSettingsAttributeCopyBytes (249 characters and the terminator) or to the buffer, whichever is
// shorter. Without such an attribute the buffer keeps what the caller put there, and the answer
// is false.
bool GetValueAttribute(IXMLDOMElement* element, WCHAR* buffer, size_t bufferChars);

// Appends the element, sets its `value`, releases it.
void AppendChildWithValue(IXMLDOMElement* parent, const WCHAR* name, const WCHAR* text);
// GetValueAttribute of the named child; the buffer is left alone when the parent or child is missing.
void GetChildValue(IXMLDOMElement* parent, const WCHAR* name, WCHAR* buffer, size_t bufferChars);

// Sets `locked` when the text is exactly "unlocked", "global" or "local" (case counts) and the
// element exists; any other text writes nothing.
void WriteLockedAttribute(IXMLDOMElement* element, const WCHAR* text);
// With an element: copies the last attribute named "locked" (any case) into the buffer as
// GetValueAttribute does (no buffer: false). Then, element or not, true when the buffer holds
// exactly "global" or "local".
bool ReadLockedAttribute(IXMLDOMElement* element, WCHAR* buffer, size_t bufferChars);
