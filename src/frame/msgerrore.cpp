#include "frame/frame.h"

namespace orvane {
namespace {
// The lookup buffer: 60 characters with the terminating zero.  It lives on
// the reporting thread's stack, so reports on different threads never share
// it.
constexpr int kMessageBufferSize = 60;
}  // namespace

void MsgErrore(std::int32_t ErrID) {
  char szMsg[kMessageBufferSize] = {0};
  platform_load_string(DLL_Instance.load(std::memory_order_relaxed),
                       static_cast<unsigned>(ErrID), szMsg,
                       kMessageBufferSize);
  platform_show_notice(szMsg, kNoticeCaption);
}

}  // namespace orvane
