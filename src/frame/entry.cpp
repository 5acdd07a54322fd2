#include "frame.h"

std::atomic<ModuleHandle> DLL_Instance{nullptr};

extern "C" HookResult ORVANE_SYSCALL DllEntryPoint(ModuleHandle hinstDLL,
                                                   NotificationCode fdwReason,
                                                   void *lpvReserved) {
  (void)fdwReason;
  (void)lpvReserved;
  DLL_Instance.store(hinstDLL, std::memory_order_relaxed);
  return 1;
}
