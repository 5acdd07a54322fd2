#!/usr/bin/env bash
# An estimate, not a measurement: the steady-state throughput of the NEON
# product tile's step and of the elimination's masked step, by llvm-mca
# (Debian's llvm) on the AArch64 scheduling models it has, beside each
# model's own peak of fused multiply-adds.  No ARM machine is needed, and
# none was at hand; emulated timings would mean nothing.
#
#   scripts/estimate-aarch64.sh [work folder; default build-aarch64-estimate]
#
# The kernels are compiled with the NEON files' flags (src/CMakeLists.txt)
# by Debian's cross compiler; the innermost loop of each is the block from
# a label to the branch back to it with the most multiplies and selects.
set -euo pipefail
cd "$(dirname "$0")/.."
work=${1:-build-aarch64-estimate}
mkdir -p "$work"
for tool in aarch64-linux-gnu-g++ llvm-mca python3; do
  command -v $tool > /dev/null || { echo "estimate: $tool is missing" >&2; exit 1; }
done
flags=(-std=c++17 -O2 -ffp-contract=off -fno-fast-math -fno-schedule-insns
       -fno-asynchronous-unwind-tables -Isrc)
for kernel in gemm elimination; do
  aarch64-linux-gnu-g++ "${flags[@]}" -S "src/kernels/${kernel}_neon.cpp" -o "$work/$kernel.s"
  python3 - "$work/$kernel.s" "$work/$kernel-loop.s" <<'PYEOF'
import re, sys
lines = open(sys.argv[1]).read().splitlines()
best, score = None, -1
for end, line in enumerate(lines):
    m = re.match(r'\s+b(?:\.\w+|ne|eq|gt|lt|ge|le|hi|lo|cc|cs)?\s+(\.L\d+)$', line)
    if not m:
        continue
    try:
        start = lines.index(m.group(1) + ':')
    except ValueError:
        continue
    body = lines[start:end + 1]
    if start >= end or any(re.match(r'\.L\d+:', l) for l in body[1:]):
        continue
    s = sum(1 for l in body if re.match(r'\s+(fmul|bit|bif|bsl)\s', l))
    if s > score:
        best, score = body, s
open(sys.argv[2], 'w').write('\n'.join(best) + '\n')
PYEOF
done
# Each model's peak: 24 independent fused multiply-adds a loop, 4 flops each.
{
  echo ".Lpeak:"
  for r in $(seq 0 23); do echo "  fmla v$r.2d, v30.2d, v31.2d"; done
  echo "  subs x0, x0, 1"
  echo "  b.ne .Lpeak"
} > "$work/peak.s"

cycles() {  # FILE CPU: cycles per iteration in the steady state
  llvm-mca -mtriple=aarch64-linux-gnu -mcpu="$2" -iterations=1000 "$1" 2> /dev/null |
    awk '$1 == "Total" && $2 == "Cycles:" { printf "%.1f", $3 / 1000 }'
}
model() {  # CPU: the scheduling model's first resource, which names it
  llvm-mca -mtriple=aarch64-linux-gnu -mcpu="$1" "$work/peak.s" 2> /dev/null |
    awk '/^Resources:/ { getline; print $3; exit }'
}
tile_flops=$(grep -cE '^\s+f(mul|add|sub)\s' "$work/gemm-loop.s")
elim_flops=$(grep -cE '^\s+f(mul|sub)\s' "$work/elimination-loop.s")
echo "llvm-mca $(llvm-mca --version | sed -n 's/.*LLVM version \([0-9.]*\).*/\1/p'), steady state, 1000 iterations"
echo "the tile's step: $(grep -vc ":$" "$work/gemm-loop.s") instructions, $((2 * tile_flops)) flops; the masked step: $(grep -vc ":$" "$work/elimination-loop.s") instructions, $((2 * elim_flops)) flops"
printf '%-12s %-18s %10s %12s %10s %12s %12s\n' cpu "model's units" "FMA peak" "tile cycles" "flop/cycle" "elim cycles" "flop/cycle"
for cpu in cortex-a53 cortex-a55 cortex-a72 cortex-a76 neoverse-n1 neoverse-n2 neoverse-v1; do
  peak=$(cycles "$work/peak.s" $cpu) tile=$(cycles "$work/gemm-loop.s" $cpu)
  elim=$(cycles "$work/elimination-loop.s" $cpu)
  awk -v c=$cpu -v m="$(model $cpu)" -v p="$peak" -v t="$tile" -v e="$elim" \
      -v tf=$((2 * tile_flops)) -v ef=$((2 * elim_flops)) 'BEGIN {
    printf "%-12s %-18s %6.2f f/c %12s %10.2f %12s %12.2f\n", c, m, 96 / p, t, tf / t, e, ef / e }'
done
