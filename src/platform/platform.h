// The platform services the library needs: the module handle, a lookup in
// the module's message table and a modal notice.  On Linux our own small
// layer provides them (src/platform/linux); on Windows they are the loader,
// LoadStringA and MessageBoxA (src/platform/windows).
#ifndef ORVANE_PLATFORM_H
#define ORVANE_PLATFORM_H

#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#endif

namespace orvane {

#ifdef _WIN32
// The exact types of the CRT's declaration of the hook it calls once the C
// runtime is set up (mingw-w64's DllMainCRTStartup), so that our definition
// is the one it links to.
using ModuleHandle = HINSTANCE;
using NotificationCode = DWORD;
using HookResult = BOOL;
#define ORVANE_SYSCALL WINAPI
#else
using ModuleHandle = void *;
using NotificationCode = std::uint32_t;
using HookResult = int;
#define ORVANE_SYSCALL
#endif

// Notification codes the loader passes to the load hook.
enum : std::uint32_t {
  kProcessDetach = 0,
  kProcessAttach = 1,
  kThreadAttach = 2,
  kThreadDetach = 3,
};

// LoadStringA's contract: copies message `id` of `module` into `buffer`, at
// most size - 1 characters and a terminating zero, and returns the number of
// characters copied; 0 for an unknown identifier (buffer then holds "").
int platform_load_string(ModuleHandle module, unsigned id, char *buffer,
                         int size);

// Shows `text` under `caption` as a modal notice and returns once the user
// has dismissed it.
void platform_show_notice(const char *text, const char *caption);

}  // namespace orvane

#endif
