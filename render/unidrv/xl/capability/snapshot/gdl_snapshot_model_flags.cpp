// The snapshot's own document pointer (none while the tree answers) and the two flags that the model
// selection keeps on it.
#include "capability/snapshot/gdl_snapshot.h"

IXMLDOMDocument2* GdlSnapshotBase::GetDocument() { return document; }

void GdlSnapshotBase::SetColorModel(BOOLEAN value) { colorModel = value; }

BOOLEAN GdlSnapshotBase::IsColorModel() { return colorModel; }

void GdlSnapshotBase::SetNoModelName(BOOLEAN value) { noModelName = value; }

BOOLEAN GdlSnapshotBase::HasNoModelName() { return noModelName; }

IXMLDOMDocument2* GdlSnapshot::GetDocument() { return tree != nullptr ? nullptr : GdlSnapshotBase::GetDocument(); }
