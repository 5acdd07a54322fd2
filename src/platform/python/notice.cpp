// The modal notice inside a Python host, in MessageBoxA's role.  A box or a
// line on standard error would reach the host's user in place of the
// exception a Python caller expects, so the text is kept for the thread
// that called the routine and the binding raises it when the call returns.
// The library shows at most one notice per call (an inner routine's report
// is the only one), and the binding clears the record before each call.
// The record is per thread: calls on other threads, and hosts that call the
// shared library directly, cannot see it or change it.
#include "platform/python/notice.h"

#include <cstring>

#include "platform/platform.h"

namespace orvane {
namespace {

struct Record {
  int count = 0;
  char text[kRecordedNoticeSize] = {0};
};

thread_local Record record;

}  // namespace

void platform_show_notice(const char *text, const char *caption) {
  (void)caption;
  if (record.count++ > 0) return;
  std::size_t n = std::strlen(text);
  if (n > kRecordedNoticeSize - 1) n = kRecordedNoticeSize - 1;
  std::memcpy(record.text, text, n);
  record.text[n] = '\0';
}

void clear_thread_notice() { record.count = 0; }

int thread_notice_count() { return record.count; }

int take_thread_notice(char (&text)[kRecordedNoticeSize]) {
  const int count = record.count;
  if (count > 0) {
    std::memcpy(text, record.text, kRecordedNoticeSize);
  } else {
    text[0] = '\0';
  }
  record.count = 0;
  return count;
}

}  // namespace orvane
