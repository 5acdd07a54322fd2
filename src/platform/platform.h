// The platform services the library needs: the module handle, a lookup in
// the module's message table, a modal notice and the memory of work
// blocks.  On Linux our own small layer provides them (src/platform/linux);
// on Windows they are the loader, LoadStringA, MessageBoxA and the C
// runtime's heap (src/platform/windows).
#ifndef ORVANE_PLATFORM_H
#define ORVANE_PLATFORM_H

#include <cstddef>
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

// A work block of `bytes` (at least 1) for one call, or nullptr when the
// system refuses it; released by platform_release_block with the same
// byte count.  Blocks that the C library's heap keeps and reuses from call
// to call come from the heap.  On Linux a larger block, which the heap
// would map afresh and fault in a page at a time at every call, is a
// mapping of its own, aligned to and asked to be backed by transparent
// huge pages (madvise): one fault per huge page where the system has THP
// in its "madvise" or "always" mode, one per page as before where it has
// not.  Nothing process-wide (the allocator's settings, the THP mode) is
// changed.
void *platform_acquire_block(std::size_t bytes);
void platform_release_block(void *p, std::size_t bytes);

}  // namespace orvane

#endif
