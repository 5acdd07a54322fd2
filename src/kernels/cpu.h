// Which kernels this process runs: the plain loops that state each
// routine's algorithm, or the fast kernels of one instruction set.
//
// Every path gives the same bits (the fast kernels keep each element's
// order of operations, without fused multiply-adds), so the choice only
// changes speed.  It is made once per process from the CPU and the OS:
// every thread that finds it unmade computes the same answer, so a plain
// atomic value is enough, without locks.
#ifndef ORVANE_KERNELS_CPU_H
#define ORVANE_KERNELS_CPU_H

#include <cstdint>

namespace orvane {

enum class Path : int {
  Plain = 0,     // the specified loops, one element at a time
  Portable = 1,  // the blocked kernels in portable C++ (no intrinsics)
  Sse2 = 2,      // x86 with SSE2: the baseline of x86-64 and of the 32-bit DLL
  Avx2 = 3,      // x86 with AVX2, where the OS saves the YMM state
  Avx512 = 4,    // x86 with AVX-512F and DQ, where the OS saves the ZMM state
};
constexpr int kPathCount = 5;

// The path every routine takes.
Path kernel_path();

// Whether this CPU and OS can run `path` (Plain and Portable always can).
bool path_available(Path path);

// The fastest available path, as chosen at the first call.
Path best_path();

// Test seam of the static library: makes every later call take `path`.
// Returns false, and changes nothing, when the machine cannot run it.
bool select_path(Path path);

const char *path_name(Path path);

// What the choice reads from the CPU: CPUID leaf 1's ECX, leaf 7
// (subleaf 0)'s EBX (0 where the CPU has no leaf 7), and XCR0, the state
// the OS saves on a context switch (read only when leaf 1 reports OSXSAVE;
// 0 otherwise).
struct CpuFeatures {
  std::uint32_t leaf1_ecx;
  std::uint32_t leaf7_ebx;
  std::uint64_t xcr0;
};

// The fastest path a CPU with `features` runs, given which paths this
// build has kernels for; the seam that lets tests try feature sets no
// machine at hand has.  On x86 Sse2 is the floor: the build assumes it.
Path best_path_for(const CpuFeatures &features);

// The data caches a core sees, in bytes; 0 where the CPU reports none.
struct CacheSizes {
  std::int64_t l1d, l2, l3;
};

// This machine's, read once from CPUID (leaf 0x8000001D on AMD and Hygon,
// leaf 4 on Intel).
CacheSizes cache_sizes();

}  // namespace orvane

#endif
