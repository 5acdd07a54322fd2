// Times MMMul in Orvane.dll as a Windows host (32- or 64-bit) calls it: the
// module loaded by name, the routine bound by GetProcAddress, the clock
// QueryPerformanceCounter.  Built on Linux too (orvane_mmmul_host, linked
// to liborvane.so, the clock steady_clock), so that the DLLs under Wine and
// the Linux build are timed by the same loop.  Prints a line per flag,
//   MMMul N 1000 <GFLOP/s>
// the best of the repetitions (dAlpha 1.0, dBeta 0.0, inputs uniform in
// [-1, 1)).
//
//   orvane_win_bench [n [repetitions]]
#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#endif

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ORVANE.h"

namespace {

#ifdef _WIN32
struct Clock {
  LARGE_INTEGER start, frequency;
  Clock() {
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
  }
  double seconds() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
  }
};
#else
struct Clock {
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  double seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
};
#endif

}  // namespace

int main(int argc, char **argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int repetitions = argc > 2 ? std::atoi(argv[2]) : 10;
#ifdef _WIN32
  HMODULE module = LoadLibraryA("Orvane.dll");
  if (module == nullptr) {
    std::printf("Orvane.dll did not load (error %lu)\n", GetLastError());
    return 1;
  }
  const auto mmmul = reinterpret_cast<decltype(&MMMul)>(
      reinterpret_cast<void *>(GetProcAddress(module, "MMMul")));
  if (mmmul == nullptr) {
    std::printf("MMMul is not exported by Orvane.dll\n");
    return 1;
  }
#ifdef _WIN64
  const char *target = "x86_64";
#else
  const char *target = "i686";
#endif
  std::printf("- Compiler of the host and the DLL: GCC %s (mingw-w64, %s)\n", __VERSION__, target);
#else
  const auto mmmul = &MMMul;
  std::printf("- Compiler of the host and the library: GCC %s (Linux)\n", __VERSION__);
#endif
  const std::size_t count = static_cast<std::size_t>(n) * n;
  std::vector<double> a(count), b(count), c(count);
  std::uint32_t s = 12345;
  for (std::size_t i = 0; i < count; ++i) {
    s = s * 1664525u + 1013904223u;
    a[i] = s / 2147483648.0 - 1.0;
    s = s * 1664525u + 1013904223u;
    b[i] = s / 2147483648.0 - 1.0;
  }

  char flags[2][2] = {"N", "T"};
  double best[2] = {1e300, 1e300};
  for (char *flag : flags)  // warms the caches and the kernel choice
    mmmul(flag, 1.0, a.data(), n, n, b.data(), n, 0.0, c.data());
  // The flags take turns, so that a busy moment of the machine falls on both.
  for (int rep = 0; rep < repetitions; ++rep)
    for (int f = 0; f < 2; ++f) {
      const Clock clock;
      int calls = 0;
      double elapsed = 0.0;
      do {
        mmmul(flags[f], 1.0, a.data(), n, n, b.data(), n, 0.0, c.data());
        ++calls;
        elapsed = clock.seconds();
      } while (elapsed < 0.2);
      if (elapsed / calls < best[f]) best[f] = elapsed / calls;
    }
  for (int f = 0; f < 2; ++f)
    std::printf("MMMul %c %d %.3f\n", flags[f][0], n, 2.0 * n * n * n / best[f] / 1e9);
#ifdef _WIN32
  FreeLibrary(module);
#endif
  return 0;
}
