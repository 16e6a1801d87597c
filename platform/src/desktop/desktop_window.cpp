// The desktop window: a fixed handle that only stands for a parent window.
#include "win/desktop.h"

extern "C" HWND GetDesktopWindow()
{
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x10010));
}
