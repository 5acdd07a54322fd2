#include "frame.h"

std::atomic<ModuleHandle> DLL_Instance{nullptr};

extern "C" int ORVANE_SYSCALL DllEntryPoint(ModuleHandle hinstDLL,
                                            std::uint32_t fdwReason,
                                            void *lpvReserved) {
  (void)fdwReason;
  (void)lpvReserved;
  DLL_Instance.store(hinstDLL, std::memory_order_relaxed);
  return 1;
}
