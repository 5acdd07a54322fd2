// The module's load hook and message table on Linux, in place of the
// Windows loader and string-table resource.  Both live in this one file so
// that a program linking the static library, which always pulls this file
// in through MsgErrore's lookup, also runs the load hook.
#include <dlfcn.h>

#include <cstring>

#include "frame/frame.h"

namespace orvane {
namespace {

// The texts in table order; the lookup relies on identifier i being at
// index i - 1, which the checks below hold the table to.
constexpr const char *kMessages[] = {
#define ORVANE_MESSAGE_TEXT(id, name, text) text,
    ORVANE_MESSAGES(ORVANE_MESSAGE_TEXT)
#undef ORVANE_MESSAGE_TEXT
};
constexpr unsigned kMessageIds[] = {
#define ORVANE_MESSAGE_ID(id, name, text) id,
    ORVANE_MESSAGES(ORVANE_MESSAGE_ID)
#undef ORVANE_MESSAGE_ID
};
static_assert(sizeof kMessages / sizeof kMessages[0] == ORVANE_MESSAGE_COUNT &&
                  ORVANE_MESSAGE_COUNT == 5,
              "the message table holds exactly five messages");

constexpr bool ids_run_from_one() {
  for (unsigned i = 0; i < ORVANE_MESSAGE_COUNT; ++i)
    if (kMessageIds[i] != i + 1) return false;
  return true;
}
static_assert(ids_run_from_one(), "message identifiers run 1, 2, ... in order");

// The module's handle is its load address, as on Windows.
ModuleHandle this_module() {
  Dl_info info;
  if (dladdr(reinterpret_cast<void *>(&this_module), &info) != 0)
    return info.dli_fbase;
  return nullptr;
}

__attribute__((constructor)) void on_module_load() {
  DllEntryPoint(this_module(), kProcessAttach, nullptr);
}

__attribute__((destructor)) void on_module_unload() {
  DllEntryPoint(this_module(), kProcessDetach, nullptr);
}

}  // namespace

// There is one table per module and this module has only its own, so the
// handle does not select anything here.
int platform_load_string(ModuleHandle module, unsigned id, char *buffer,
                         int size) {
  (void)module;
  if (buffer == nullptr || size <= 0) return 0;
  buffer[0] = '\0';
  if (id < 1 || id > ORVANE_MESSAGE_COUNT) return 0;
  const char *text = kMessages[id - 1];
  std::size_t n = std::strlen(text);
  if (n > static_cast<std::size_t>(size - 1)) n = static_cast<std::size_t>(size - 1);
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

}  // namespace orvane
