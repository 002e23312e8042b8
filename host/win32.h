// The one platform header of the runtime: the system's own on Windows, our host layer elsewhere.
#pragma once

#ifdef _WIN32
#include <windows.h>
#include <gdiplus.h>
#include <imm.h>
#include <ole2.h>
#include <olectl.h>
#else
#include "host/win32_types.h"
#include "host/kernel/kernel_api.h"
#include "host/user/user_api.h"
#include "host/gdi/gdi_api.h"
#include "host/ole/ole_api.h"
#endif
