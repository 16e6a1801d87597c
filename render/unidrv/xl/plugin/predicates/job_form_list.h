// The printer's forms beyond the model's own paper sizes, as the form predicates ask for them: a
// PrinterFormList loaded for the device, built-in forms kept when the job shows all system forms.
#pragma once

#include "win/printoem.h"

class DriverHelperAdapter;
class GdlSnapshot;
struct PrinterFormList;

// Loads `forms` for the device's printer, leaving out the forms that repeat one of the model's
// PaperSize options by name or size. False when an argument is missing or the spooler's forms
// cannot be had. Throws std::bad_alloc.
bool LoadJobFormList(PDEVOBJ pdevobj, GdlSnapshot* snapshot, DriverHelperAdapter* adapter, PrinterFormList& forms);
