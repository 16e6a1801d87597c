// The finishing lines of the job settings: staple, fold, hole punch and job offset, each section
// written on its own.
#pragma once

#include "win/printoem.h"

class DriverHelperAdapter;
class GdlSnapshot;
struct PjlBuffer;
struct PjlWriter;

// The four sections, from the selections of the given staple and offset features and the private
// DEVMODE. Nothing without a private or public DEVMODE.
void WritePjlFinishing(PDEVOBJ pdevobj, DriverHelperAdapter* adapter, const char* stapleFeature,
                       const char* offsetFeature, GdlSnapshot* snapshot, PjlBuffer* buffer);
void WritePjlFinishing(const PjlWriter& writer, const char* stapleFeature, const char* offsetFeature);
