// PrinterProperties and DocumentPropertiesW: no dialog appears; each answers from the printer's
// script and leaves a record of the call.
#include <cstring>

#include "core/wide_utf8.h"
#include "spooler/dialogs_state.h"
#include "win/errors.h"

using namespace standin;
using namespace standin::detail;

namespace {

constexpr DWORD kSupportedModes = DM_IN_PROMPT | DM_OUT_BUFFER;

// The answer of the document dialog for a supported non-zero mode.
LONG RunDocumentDialog(const DialogScript& script, DEVMODEW* output, DWORD mode)
{
    LONG result = IDOK;
    // The scripted outcome applies only when a prompt is asked for; DM_OUT_BUFFER alone gives IDOK
    // and the DEVMODE even under a script set to Cancel or Fail.
    if ((mode & DM_IN_PROMPT) != 0) {
        switch (script.outcome) {
        case DialogOutcome::Ok:
            result = IDOK;
            break;
        case DialogOutcome::Cancel:
            result = IDCANCEL;
            break;
        case DialogOutcome::Fail:
            SetLastError(script.failureError);
            return script.failureResult;
        }
    }
    if ((mode & DM_OUT_BUFFER) != 0) {
        const std::vector<BYTE> bytes = ScriptDevmode(script);
        // No buffer size is passed in: `output` must hold the public part and the driver bytes,
        // which is what mode 0 reports unless the script sets `reportedSize`.
        std::memcpy(output, bytes.data(), bytes.size());
    }
    return result;
}

}  // namespace

extern "C" BOOL PrinterProperties(HWND window, HANDLE printer)
{
    DialogCall call;
    call.function = DialogFunction::PrinterProperties;
    call.handle = printer;
    call.window = window;
    const auto view = ViewHandle(printer);
    BOOL result = TRUE;
    // A bad handle is recorded too, with its FALSE result but before a printer name or access is
    // filled in.
    if (!view) {
        SetLastError(ERROR_INVALID_HANDLE);
        result = FALSE;
    } else {
        call.printer = view->name;
        call.access = view->access;
        const DialogScript script = ScriptFor(*view);
        // Cancel counts as success here: only Fail changes the result.
        if (script.outcome == DialogOutcome::Fail) {
            SetLastError(script.failureError);
            result = FALSE;
        }
    }
    call.result = result;
    Record(std::move(call));
    return result;
}

extern "C" LONG DocumentPropertiesW(HWND window, HANDLE printer, LPWSTR deviceName, DEVMODEW* output,
                                    DEVMODEW* input, DWORD mode)
{
    DialogCall call;
    call.function = DialogFunction::DocumentProperties;
    call.handle = printer;
    call.window = window;
    if (deviceName != nullptr) {
        call.deviceName = std::u16string(deviceName, WideLength(deviceName));
    }
    call.output = output != nullptr;
    // Just the presence of `input` is noted; its contents do not affect the answer.
    call.input = input != nullptr;
    call.mode = mode;

    // -1 stands for the refusals below, each of which sets its own last error; a scripted failure
    // returns the script's `failureResult` instead.
    LONG result = -1;
    const auto view = ViewHandle(printer);
    if (!view) {
        SetLastError(ERROR_INVALID_HANDLE);
    } else {
        call.printer = view->name;
        call.access = view->access;
        const DialogScript script = ScriptFor(*view);
        // The size query comes first and needs no `output`. With 10 driver bytes it gives
        // sizeof(DEVMODEW) + 10, unless the script overrides it.
        if (mode == 0) {
            result = script.reportedSize.value_or(static_cast<LONG>(ScriptDevmode(script).size()));
        } else if ((mode & ~kSupportedModes) != 0) {
            SetLastError(ERROR_NOT_SUPPORTED);
        } else if ((mode & DM_OUT_BUFFER) != 0 && output == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
        } else {
            result = RunDocumentDialog(script, output, mode);
        }
    }
    call.result = result;
    Record(std::move(call));
    return result;
}
