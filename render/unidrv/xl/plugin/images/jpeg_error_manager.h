// The JPEG library's error handling as the plug-in wants it: an error ends only the operation in
// hand (control jumps back to the point that the operation set), and no message is printed.
// Only the plug-in's JPEG sources include this: the library's headers define macros and types
// (boolean, INT32, FAR, LOCAL, ...) that must not leak into the rest of the plug-in.
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

struct JpegErrorManager {
    jpeg_error_mgr library;  // first, so that the library's err pointer is the manager's address
    std::jmp_buf jump;       // set with setjmp by the operation before it calls the library
};

// Fills the manager and answers the pointer to store in the library object's err field. The
// operation must set `jump` before its first library call that can fail.
jpeg_error_mgr* InstallJpegErrorManager(JpegErrorManager& manager);

// Raises a library error from one of the plug-in's own callbacks (the memory destination).
[[noreturn]] void RaiseJpegError(j_common_ptr info, int messageCode);
