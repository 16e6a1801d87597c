// The namespace that the stand-in platform's GDL snapshot documents declare for SnapshotRoot and
// every element below it. The one place that names it: samples, generators and queries use this.
#pragma once

#include "win/types.h"

inline constexpr const char* kGdlNamespaceUriUtf8 = "urn:standin-platform:print:gdl:1.0";
inline constexpr const WCHAR* kGdlNamespaceUri = u"urn:standin-platform:print:gdl:1.0";
