// The stand-in's registry of live paths, shared by the path and clip services.
#pragma once

#include "object_registry.h"
#include "standin/gdi_objects.h"

namespace standin::gdi {

ObjectRegistry<PATHOBJ, GdiPath>& Paths();

// Paths the engine made for a driver (CLIPOBJ_ppoGetPath), freed by EngDeletePath.
bool AdoptEnginePath(std::unique_ptr<GdiPath> path);
bool DeleteEnginePath(PATHOBJ* path);

}  // namespace standin::gdi
