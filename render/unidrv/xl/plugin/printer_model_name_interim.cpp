// Until the model selection's reader lands, no printer has a recorded model name. Weak, so the
// real definition takes its place as soon as it is linked in.
#include "plugin/printer_model_name.h"

__attribute__((weak)) HRESULT GetPrinterModelName(HANDLE, WCHAR* name, BOOL)
{
    if (name != nullptr) {
        name[0] = 0;
    }
    return E_FAIL;
}
