// The stand-in spooler does not answer printer level 2 nor enumerate forms yet: until it does, no
// port name can be read and the printer offers no forms of its own.
#include "plugin/spooler_queries.h"

bool GetPrinterPortName(HANDLE, std::u16string& port)
{
    port.clear();
    return false;
}

bool EnumSpoolerForms(HANDLE, std::vector<SpoolerForm>& forms)
{
    forms.clear();
    return false;
}
