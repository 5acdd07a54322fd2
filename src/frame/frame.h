// The library frame: the load hook with the module handle it remembers, and
// the one error reporter.
#ifndef ORVANE_FRAME_H
#define ORVANE_FRAME_H

#include <atomic>
#include <cstdint>

#include "messages.h"
#include "platform/platform.h"

namespace orvane {

// The error codes, named as in the message table.
enum ErrorCode : std::int32_t {
#define ORVANE_ERROR_CODE(id, name, text) name = id,
  ORVANE_MESSAGES(ORVANE_ERROR_CODE)
#undef ORVANE_ERROR_CODE
};

// The module handle, the library's only module-wide value.  Every loader
// notification stores the same handle again; atomic so that a notification
// on one thread and a report on another never race.
extern std::atomic<ModuleHandle> DLL_Instance;

// The caption of every notice the library shows.
constexpr const char kNoticeCaption[] = "DLL_Error";

// Shows message ErrID (1 to 5) of this module's table under the caption
// "DLL_Error" and returns once the user has dismissed it.
void MsgErrore(std::int32_t ErrID);

}  // namespace orvane

// The load hook: stores hinstDLL into DLL_Instance and returns 1 for every
// notification code.  On Windows the C runtime's DLL entry calls it by its
// C name; elsewhere our own loader glue calls it, and it stays in the
// library's namespace so that a host linking the static library cannot
// meet it.
#ifdef _WIN32
extern "C" orvane::HookResult ORVANE_SYSCALL DllEntryPoint(orvane::ModuleHandle hinstDLL,
                                                           orvane::NotificationCode fdwReason,
                                                           void *lpvReserved);
#else
namespace orvane {
HookResult DllEntryPoint(ModuleHandle hinstDLL, NotificationCode fdwReason,
                         void *lpvReserved);
}  // namespace orvane
#endif

#endif
