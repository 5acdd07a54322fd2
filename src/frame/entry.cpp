#include "frame/frame.h"

namespace orvane {
std::atomic<ModuleHandle> DLL_Instance{nullptr};
}  // namespace orvane

#ifdef _WIN32
extern "C" orvane::HookResult ORVANE_SYSCALL DllEntryPoint(orvane::ModuleHandle hinstDLL,
                                                           orvane::NotificationCode fdwReason,
                                                           void *lpvReserved) {
#else
orvane::HookResult orvane::DllEntryPoint(ModuleHandle hinstDLL, NotificationCode fdwReason,
                                         void *lpvReserved) {
#endif
  (void)fdwReason;
  (void)lpvReserved;
  orvane::DLL_Instance.store(hinstDLL, std::memory_order_relaxed);
  return 1;
}
