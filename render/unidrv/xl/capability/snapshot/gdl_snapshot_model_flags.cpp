// The snapshot's own document pointer and the two flags that the model selection keeps on it.
#include "capability/snapshot/gdl_snapshot_base.h"

IXMLDOMDocument2* GdlSnapshotBase::GetDocument() { return document; }

void GdlSnapshotBase::SetColorModel(BOOLEAN value) { colorModel = value; }

BOOLEAN GdlSnapshotBase::IsColorModel() { return colorModel; }

void GdlSnapshotBase::SetNoModelName(BOOLEAN value) { noModelName = value; }

BOOLEAN GdlSnapshotBase::HasNoModelName() { return noModelName; }
