// The platform services on Windows: the module's string-table resource and
// the system message box.  The loader's notifications reach DllEntryPoint
// through the C runtime's own DLL entry, so nothing else is needed here.
#include "platform/platform.h"

namespace orvane {

int platform_load_string(ModuleHandle module, unsigned id, char *buffer,
                         int size) {
  return LoadStringA(module, id, buffer, size);
}

// No owner window: task-modal is what keeps the calling thread's own
// windows from taking input while the box is up.
void platform_show_notice(const char *text, const char *caption) {
  MessageBoxA(nullptr, text, caption, MB_TASKMODAL | MB_ICONERROR);
}

}  // namespace orvane
