// Stand-in until the field-by-field validation lands: a merged record is kept as converted.
#include "plugin/private_devmode_validation.h"

BOOL ValidatePrivateDevmode(PrivateDevmode* record, DEVMODEW*) { return record != nullptr ? TRUE : FALSE; }
