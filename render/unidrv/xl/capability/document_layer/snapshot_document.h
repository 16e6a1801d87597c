// The snapshot's platform XML document: creation with the class fallback, the XPath set-up, and
// loading a stream into a new document of the snapshot object. These operate on the object's
// public fields and are shared by both layers' loads (and by the printer database, which creates
// its own documents).
#pragma once

#include "win/types.h"

class GdlSnapshotBase;
class XMLStream;
struct IStream;
struct IXMLDOMDocument2;

// A new empty document: the 6.0 class, else the 3.0 class, else the version-independent class.
// COM is initialised on the snapshot's behalf the first time (comInitialized), and uninitialised
// again when no class can be created. S_OK, E_INVALIDARG without an out pointer, or E_FAIL.
HRESULT CreateXmlDocument(GdlSnapshotBase& snapshot, IXMLDOMDocument2** document);

// XPath as the selection language and the gdl prefix bound to the GDL namespace. S_OK or E_FAIL.
HRESULT SetSnapshotNamespaces(GdlSnapshotBase& snapshot);

// Releases the document with the cached feature node and clears the cached feature keyword.
void ReleaseSnapshotDocument(GdlSnapshotBase& snapshot);

// Loads the stream into a new document of the snapshot (the old one is released first), drops
// the Constraints construct, runs the model selection when asked and the large-paper pruning of
// stand-alone fax drivers. S_OK when loaded; otherwise the failure (S_FALSE for a text that the
// document refuses) with no document held.
HRESULT LoadSnapshotDocument(GdlSnapshotBase& snapshot, IStream* stream, BOOL selectModel);

// A new empty XMLStream holding one reference. Always S_OK.
HRESULT CreateSnapshotStream(XMLStream** stream);
