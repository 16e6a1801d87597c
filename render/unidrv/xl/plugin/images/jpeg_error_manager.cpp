#include "plugin/images/jpeg_error_manager.h"

#include <jerror.h>

namespace {

[[noreturn]] void JumpBack(j_common_ptr info)
{
    // The library's err pointer is the manager's first member.
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    std::longjmp(manager->jump, 1);
}

void EmitMessage(j_common_ptr info, int level)
{
    if (level >= 0) {
        return;  // trace messages
    }
    // The memory source warns when its bytes run out and then feeds the library a made-up end of
    // image; whatever is read after that did not come from the caller's data.
    if (info->err->msg_code == JWRN_JPEG_EOF) {
        JumpBack(info);
    }
    ++info->err->num_warnings;
}

void OutputMessage(j_common_ptr) {}

}  // namespace

jpeg_error_mgr* InstallJpegErrorManager(JpegErrorManager& manager)
{
    jpeg_std_error(&manager.library);
    manager.library.error_exit = JumpBack;
    manager.library.emit_message = EmitMessage;
    manager.library.output_message = OutputMessage;
    return &manager.library;
}

void RaiseJpegError(j_common_ptr info, int messageCode)
{
    info->err->msg_code = messageCode;
    (*info->err->error_exit)(info);
    JumpBack(info);  // error_exit is always JumpBack here; this only tells the compiler so
}
