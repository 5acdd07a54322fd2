// The C++ half of the static host's own names: functions in the global
// namespace with the names and signatures the library uses inside its own
// namespace.  Each records that it was called.
#include <cstddef>
#include <cstdint>

extern int static_host_calls;

void MsgErrore(std::int32_t) { ++static_host_calls; }
int DllEntryPoint(void *, std::uint32_t, void *) { return ++static_host_calls; }
void report_no_work_memory() { ++static_host_calls; }
void platform_show_notice(const char *, const char *) { ++static_host_calls; }
void *acquire_work_bytes(std::int64_t, std::size_t) { return ++static_host_calls, nullptr; }
