// The frame seen from inside: the load hook and the handle it keeps, the
// message table lookup, the reporter, and work arrays.
#include <dlfcn.h>
#include <thread>

#include "frame/frame.h"
#include "frame/workspace.h"
#include "test_support.h"

namespace {

using namespace orvane;
using namespace orvane_test;
using ::testing::ElementsAre;

// Base address at which the object containing the address is loaded, or null when dladdr finds no
// such object.
ModuleHandle module_of(void *address) {
  Dl_info info{};
  return dladdr(address, &info) != 0 ? info.dli_fbase : nullptr;
}

TEST(LoadHook, RanAtLoadWithTheModuleBase) {
  ModuleHandle base = module_of(reinterpret_cast<void *>(&MsgErrore));
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(DLL_Instance.load(), base);
}

TEST(LoadHook, ReturnsOneAndStoresTheHandleForAnyCode) {
  const ModuleHandle original = DLL_Instance.load();
  int marker = 0;
  for (std::uint32_t code : {0u, 1u, 2u, 3u, 4u, 7u, 0x80000000u, 0xFFFFFFFFu}) {
    // Cleared on each pass, or the marker stored by the pass before would satisfy the check below.
    DLL_Instance.store(nullptr);
    EXPECT_EQ(DllEntryPoint(&marker, code, nullptr), 1) << code;
    EXPECT_EQ(DLL_Instance.load(), static_cast<ModuleHandle>(&marker)) << code;
  }
  // Puts the real handle back through the hook itself, before marker goes out of scope:
  // DLL_Instance is shared by the process and later tests read it. The non-null third argument
  // must make no difference.
  EXPECT_EQ(DllEntryPoint(original, kThreadAttach, &marker), 1);
  EXPECT_EQ(DLL_Instance.load(), original);
}

struct Message {
  int id;
  const char *text;
};
// Expected text by message number, shared by the table tests and the reporter tests below.
const Message kMessages[] = {{1, kFlagText},      {2, kSameArrayText},
                             {3, kDegreeText},    {4, kDimensionText},
                             {5, kSingularText}};

TEST(MessageTable, HoldsTheFiveTextsUnderOneToFive) {
  for (const Message &m : kMessages) {
    char buffer[60];
    int n = platform_load_string(DLL_Instance.load(), m.id, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, m.text) << m.id;
    EXPECT_EQ(n, static_cast<int>(std::strlen(m.text))) << m.id;
  }
  EXPECT_EQ(std::strlen(kDegreeText), 54u);  // the longest fits the 60-byte buffer
}

TEST(MessageTable, LookupFollowsTheStringLoaderContract) {
  char buffer[60];
  // 0 and 6 lie just outside the valid numbers 1 to 5; an unknown number must still leave an empty
  // string, not the old contents.
  for (unsigned id : {0u, 6u, 1000u}) {
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(platform_load_string(nullptr, id, buffer, sizeof buffer), 0) << id;
    EXPECT_EQ(buffer[0], '\0') << id;
  }
  std::memset(buffer, 'x', sizeof buffer);
  // The size counts the terminator: 5 bytes hold four characters and the null, and the result
  // counts the characters alone.
  EXPECT_EQ(platform_load_string(nullptr, 1, buffer, 5), 4);
  EXPECT_STREQ(buffer, "Only");
  EXPECT_EQ(buffer[5], 'x');  // nothing beyond the given size
  EXPECT_EQ(platform_load_string(nullptr, 1, buffer, 1), 0);
  EXPECT_EQ(buffer[0], '\0');
  // With size 0 there is no room even for the terminator, so the mark must survive.
  buffer[0] = 'x';
  EXPECT_EQ(platform_load_string(nullptr, 1, buffer, 0), 0);
  EXPECT_EQ(buffer[0], 'x');
}

TEST(MsgErrore, ShowsExactlyOneNoticePerReport) {
  for (const Message &m : kMessages)
    EXPECT_THAT(notices_of([&] { MsgErrore(m.id); }), ElementsAre(notice(m.text)))
        << m.id;
  EXPECT_THAT(notices_of([] {
                MsgErrore(ErrFlag);
                MsgErrore(ErrSingular);
              }),
              ElementsAre(notice(kFlagText), notice(kSingularText)));
}

TEST(MsgErrore, ReportsFromManyThreadsStayWhole) {
  auto lines = notices_of([] {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
      threads.emplace_back([t] {
        // Threads at the same step report different messages (t = 0 to 4 at i = 0 give 1 to 5), so
        // mixed output would match none of the five texts. 8 threads of 50 reports make the 400
        // lines expected below.
        for (int i = 0; i < 50; ++i) MsgErrore(1 + (t + i) % 5);
      });
    for (auto &th : threads) th.join();
  });
  ASSERT_EQ(lines.size(), 400u);
  for (const std::string &line : lines)
    EXPECT_TRUE(line == notice(kFlagText) || line == notice(kSameArrayText) ||
                line == notice(kDegreeText) || line == notice(kDimensionText) ||
                line == notice(kSingularText))
        << line;
}

TEST(WorkArrays, RefusedRequestsGiveNullAndTheNoticeNamesThem) {
  // 2^62 elements of 8 bytes are 2^65 bytes, which wraps to 0 in 64 bits; the request must be
  // refused, not granted as an empty one.
  EXPECT_EQ(acquire_work_bytes(std::int64_t{1} << 62, sizeof(double)), nullptr);
  EXPECT_EQ(acquire_work_bytes(-1, sizeof(double)), nullptr);
  EXPECT_EQ(acquire_work_bytes(std::int64_t{1} << 47, sizeof(double)), nullptr);  // 1 PiB
  {
    // About 2^59 doubles, just under 2^62 bytes: the product does not overflow, yet the request
    // must fail.
    WorkArray<double> huge(std::numeric_limits<std::int64_t>::max() / 16);
    EXPECT_FALSE(huge);
    // An array of no elements counts as granted, so a caller testing it does not take length zero
    // for lack of memory.
    WorkArray<int> none(0);
    EXPECT_TRUE(none);
  }
  EXPECT_THAT(notices_of([] { report_no_work_memory(); }),
              ElementsAre(notice(kNoMemoryText)));
}

}  // namespace
