// The library frame: the load hook with the module handle it remembers, and
// the one error reporter.
#ifndef ORVANE_FRAME_H
#define ORVANE_FRAME_H

#include <atomic>
#include <cstdint>

#include "../platform/platform.h"
#include "../../resources/messages.h"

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

// The load hook: stores hinstDLL into DLL_Instance and returns 1 for every
// notification code.
extern "C" HookResult ORVANE_SYSCALL DllEntryPoint(ModuleHandle hinstDLL,
                                                   NotificationCode fdwReason,
                                                   void *lpvReserved);

// Shows message ErrID (1 to 5) of this module's table under the caption
// "DLL_Error" and returns once the user has dismissed it.
void MsgErrore(std::int32_t ErrID);

#endif
