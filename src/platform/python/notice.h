// The notice inside a Python host: recorded for the calling thread, so
// that the binding can raise it as that call's exception once the routine
// has returned.  Nothing is shown and no descriptor is touched.
#ifndef ORVANE_PLATFORM_PYTHON_NOTICE_H
#define ORVANE_PLATFORM_PYTHON_NOTICE_H

#include <cstddef>

namespace orvane {

// Long enough for any notice: the message table's texts are at most 59
// characters after the lookup.
constexpr std::size_t kRecordedNoticeSize = 128;

// Forgets what this thread recorded so far.
void clear_thread_notice();

// How many notices this thread showed since the last clear.
int thread_notice_count();

// Moves this thread's first notice since the last clear into `text` and
// forgets it; returns how many notices were shown (0: `text` is "").
int take_thread_notice(char (&text)[kRecordedNoticeSize]);

}  // namespace orvane

#endif
