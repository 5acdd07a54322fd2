// What the kernels need to know of the machine: the CPU's identity and
// instruction sets, the state the OS saves for them, and its caches.  Read
// once per process; every thread that finds them unread reads the same
// values, so plain atomics are enough, without locks.
//
// Which kernels run (the kernel set of kernels/path_table.h) follows from
// the instruction sets; how they are cut and where the crossovers between
// the plain loops and the kernels lie (the tuning of kernels/tuning.h)
// follows from the CPU's vendor, family and model.
#ifndef ORVANE_KERNELS_CPU_H
#define ORVANE_KERNELS_CPU_H

#include <cstdint>

namespace orvane {

// The kernel paths, one per kernel set.  Every path gives the same bits
// (the kernels keep each element's order of operations, without fused
// multiply-adds), so the choice only changes speed.
enum class Path : int {
  Plain = 0,     // the specified loops, one element at a time
  Portable = 1,  // the blocked kernels in portable C++ (no intrinsics)
  Sse2 = 2,      // x86 with SSE2: the baseline of x86-64 and of the 32-bit DLL
  Avx2 = 3,      // x86 with AVX2, where the OS saves the YMM state
  Avx512 = 4,    // x86 with AVX-512F and DQ, where the OS saves the ZMM state
  Neon = 5,      // AArch64 with Advanced SIMD (NEON), the baseline of ARMv8-A
};
constexpr int kPathCount = 6;

const char *path_name(Path path);

enum class Vendor : int { Other, Intel, Amd, Hygon };

// What the choices read from the CPU.  On x86: the vendor string of CPUID
// leaf 0, the family and model of leaf 1's EAX (the extended fields
// included, as the vendors define them), leaf 1's ECX, leaf 7 (subleaf
// 0)'s EBX (0 where the CPU has no leaf 7), and XCR0, the state the OS
// saves on a context switch (read only when leaf 1 reports OSXSAVE; 0
// otherwise).  On AArch64 the instruction sets the kernel reports it runs
// (getauxval(AT_HWCAP)), with vendor Other and family and model 0: its
// tuning is one stated default.  Elsewhere only what the identity gives.
struct CpuFeatures {
  Vendor vendor;
  int family, model;
  std::uint32_t leaf1_ecx;
  std::uint32_t leaf7_ebx;
  std::uint64_t xcr0;
  std::uint64_t hwcap;
};

// This machine's, read once.
CpuFeatures cpu_features();

// Whether a CPU with `f` runs each x86 instruction set, with the state the
// OS saves for it: the kernel sets' availability rules.  AVX-512 needs the
// opmask and the upper halves of zmm0-15 saved, and zmm16-31 too for
// 64-bit code (32-bit code cannot reach them).
bool runs_avx2(const CpuFeatures &f);
bool runs_avx512(const CpuFeatures &f);
// The floating point and Advanced SIMD units (HWCAP_FP, HWCAP_ASIMD): every
// ARMv8-A core has both, but the kernel says so, and nothing else does.
bool runs_neon(const CpuFeatures &f);

// The data caches a core sees, in bytes; 0 where the CPU reports none.
struct CacheSizes {
  std::int64_t l1d, l2, l3;
};

// This machine's, read once: on x86 from CPUID (leaf 0x8000001D on AMD and
// Hygon, leaf 4 on Intel), elsewhere from what Linux lists for cpu0 in
// sysfs (its cache/index*/ folders).
CacheSizes cache_sizes();

}  // namespace orvane

#endif
