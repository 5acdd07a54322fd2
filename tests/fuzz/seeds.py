#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets (tests/fuzz/corpus/<target>/).

Each seed spells out one call in the targets' input format, so that a
short run starts from every routine, flag form, refusal and layout rather
than having to find them.  The format, read front to back (missing bytes
read as 0):

  routine byte, path byte (index into the available kernel paths), then the
  routine's fields in the order the target reads them, then one fill per
  allocation in order of creation.

  dim      byte c: c < 0xA0 -> c % 18; 0xA0..0xCF -> 18 + u16 % (max - 17);
           0xD0..0xDF -> max - (c & 15), except that 0xDF reads a u16 x
           and gives far / 2 + x * (far - far / 2) / 0xFFFF where the
           target allows a far length; 0xE0.. -> NEGATIVE[c & 15]
  huge dim byte h: h >= 0xF0 -> HUGE[h & 3], else a dim follows
  value    byte b: b < 0xC0 -> SPECIALS[b % 30]; 0xC0..0xDF -> (b & 31) - 16;
           0xE0..0xEF -> u64 into (-1, 1); 0xF0.. -> the u64's bits
  flag     form byte, first-character byte (see FlagArg in fuzz_support.cpp)
  place    byte: & 3 = own allocation, same start, after, before; the
           distance is 1 + (byte >> 2)
  fill     mode byte (leading explicit values << 5 | special rate << 2 |
           distribution), u16 seed, then the leading values

Run it from anywhere; it rewrites the corpus directories.
"""
import os
import shutil
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

SPECIALS = ["0", "-0", "1", "-1", "2", "0.5", "-3.25", "0.1", "nan", "-nan", "payload-nan",
            "snan", "-snan", "inf", "-inf", "min-subnormal", "-min-subnormal", "max-subnormal",
            "min-normal", "-min-normal", "max", "-max", "1+ulp", "1-ulp", "-1-ulp", "-1+ulp",
            "1e300", "-1e-300", "3", "-2"]
NEGATIVE = [-1, -2, -3, -4, -7, -8, -17, -64, -255, -256, -65536, -1000000,
            -2**31, -2**31 + 1, -2**31 + 2, -2147483000]
HUGE = [2**31 - 1, 2**31 - 2, 2**31 - 8, 1600000000]
PATHS = {"plain": 0, "portable": 1, "sse2": 2, "avx2": 3}
# Distributions and special rates of a fill.
UNIFORM, SMALL_INTS, WIDE, ANY_BITS = range(4)
RATE = {0: 0, 1: 1, 4: 2, 8: 3, 16: 4, 32: 5, 64: 6, 2: 7}  # in 64ths -> code


def u16(v):
    return struct.pack("<H", v)


def dim(v):
    if 0 <= v < 18:
        return bytes([v])
    if v >= 18:
        return bytes([0xA0]) + u16(v - 18)
    return bytes([0xE0 + NEGATIVE.index(v)])


def far_dim(x):
    """A far length: x = 0 gives half the target's far bound, 0xFFFF all of it."""
    return bytes([0xDF]) + u16(x)


def huge_dim(v):
    if v in HUGE:
        return bytes([0xF0 + HUGE.index(v)])
    return bytes([0]) + dim(v)


def value(v):
    if isinstance(v, str):
        return bytes([SPECIALS.index(v)])
    if float(v).is_integer() and -16 <= v <= 15:
        return bytes([0xC0 + int(v) + 16])
    return bytes([0xF0]) + struct.pack("<d", v)


def flag(text):
    """'N', 'n', 'T', 't' alone; None; ''; 'raw:X' any byte alone; 'X...' words."""
    if text is None:
        return bytes([10, 0])
    if text == "":
        return bytes([11, 0])
    if text.startswith("raw:"):
        return bytes([8, ord(text[4])])
    if len(text) == 1:
        return bytes(["NnTt".index(text), 0])
    if text[1:] == "ranspose":
        return bytes([9, ord(text[0])])
    if text[1:] == "ext":
        return bytes([12 + "NnTt".index(text[0]), 0])
    raise ValueError(text)


def place(how, distance=1):
    return bytes([{"own": 0, "same": 1, "after": 2, "before": 3}[how] | (distance - 1) << 2])


def fill(lead=(), dist=UNIFORM, rate=0, seed=0):
    return bytes([len(lead) << 5 | RATE[rate] << 2 | dist]) + u16(seed) + b"".join(
        value(v) for v in lead)


def head(routine, path="plain"):
    return bytes([routine, PATHS[path]])


def vector_seeds():
    s = {}
    # VIni
    s["vini-0-to-3"] = head(0) + dim(4) + value(0) + b"\0" + value(3) + fill()
    s["vini-equal-nan"] = head(0, "avx2") + dim(3) + value("nan") + b"\1" + fill()
    s["vini-one-element"] = head(0) + dim(1) + value(5) + b"\0" + value(7) + fill()
    s["vini-decreasing-long"] = head(0, "sse2") + dim(1000) + value(1) + b"\0" + value(-3.25) + fill()
    s["vini-infinite-end"] = head(0) + dim(5) + value("-0") + b"\0" + value("inf") + fill()
    s["vini-negative"] = head(0) + dim(-2**31) + value(1) + b"\0" + value(2) + fill()
    # VCpy, VSwap, VSum, VSin, VCos: n, alpha, place of y, fills
    specials = fill(rate=64, seed=3)
    s["vcpy-unit-specials"] = head(1, "avx2") + dim(37) + value(1) + place("own") + specials + specials
    s["vcpy-nan-alpha"] = head(1) + dim(9) + value("snan") + place("own") + specials + fill()
    s["vcpy-negated-in-place"] = head(1, "sse2") + dim(64) + value(-1) + place("same") + specials
    s["vcpy-general-after"] = head(1, "portable") + dim(100) + value(0.1) + place("after", 1) + fill(rate=8)
    s["vcpy-unit-before"] = head(1, "avx2") + dim(33) + value(1) + place("before", 3) + fill(rate=16)
    s["vcpy-long"] = head(1, "avx2") + dim(8192) + value(2) + place("own") + fill(rate=1) + fill()
    s["vcpy-far-unit"] = head(1, "avx2") + far_dim(0) + value(1) + place("own") + fill(rate=1) + fill()
    s["vcpy-far-after"] = head(1, "sse2") + far_dim(3) + value(-1) + place("after", 20) + fill()
    s["vsum-far"] = head(3, "avx2") + far_dim(1) + value(0.5) + place("own") + fill() + fill()
    s["vswap-same"] = head(2) + dim(5) + value(0) + place("same") + specials
    s["vswap-after"] = head(2, "avx2") + dim(40) + value(0) + place("after", 4) + fill(rate=16)
    s["vsum-negated-same"] = head(3) + dim(6) + value(-1) + place("same") + fill(rate=16)
    s["vsum-general-before"] = head(3, "sse2") + dim(300) + value(-3.25) + place("before", 2) + fill(rate=4)
    s["vsum-unit-long"] = head(3, "avx2") + dim(5000) + value("nan") + place("own") + fill(rate=2) + fill(dist=WIDE)
    s["vsin-in-place"] = head(4) + dim(17) + value(0) + place("same") + fill(dist=WIDE, rate=16)
    s["vsin-after"] = head(4, "avx2") + dim(50) + value(0) + place("after", 1) + fill(rate=8)
    s["vcos-specials"] = head(5, "sse2") + dim(30) + value(0) + place("own") + specials + fill()
    # VProd, VNorm1, VNormMax
    s["vprod-empty"] = head(6) + dim(0) + place("own") + fill() + fill()
    s["vprod-same"] = head(6, "avx2") + dim(301) + place("same") + fill(rate=8)
    s["vprod-overlap"] = head(6, "sse2") + dim(64) + place("after", 5) + fill(dist=WIDE)
    s["vnorm1-signed"] = head(7) + dim(2) + fill(lead=[1, -1])
    s["vnorm1-long"] = head(7, "avx2") + dim(4097) + fill(rate=1)
    s["vnormmax-nan-first"] = head(8) + dim(2) + fill(lead=["nan", 3])
    s["vnormmax-zeros"] = head(8, "avx2") + dim(4) + fill(lead=["-0", "0", "snan", -2])
    s["vnormmax-none"] = head(8) + dim(0) + fill()
    s["vnormmax-negative"] = head(8) + dim(-1) + fill()
    # VProdT: alpha, rows, cols, place of B, base of MRes, place of MRes
    s["vprodt-2x3"] = (head(9) + value(2) + dim(2) + dim(3) + place("own") + b"\0" + place("own")
                       + fill(lead=[1, 2]) + fill(lead=[3, 4, 5]) + fill())
    s["vprodt-nan-factor"] = (head(9, "avx2") + value(2) + dim(2) + dim(2) + place("own") + b"\0"
                              + place("own") + fill(lead=[1, 2]) + fill(lead=["nan", 4]) + fill())
    s["vprodt-no-columns"] = (head(9) + value(1) + dim(5) + dim(0) + place("own") + b"\0"
                              + place("own") + fill() + fill() + fill())
    s["vprodt-over-b"] = (head(9, "sse2") + value(-1) + dim(3) + dim(4) + place("own") + b"\0"
                          + place("same") + fill(rate=16) + fill(rate=16))
    s["vprodt-large"] = (head(9, "avx2") + value(0.5) + dim(257) + dim(33) + place("own") + b"\1"
                         + place("own") + fill(rate=2) + fill(rate=8) + fill())
    # a result past the streaming length: its columns bypass the caches
    s["vprodt-far"] = (head(9, "avx2") + value(-1) + dim(1001) + far_dim(0xFFFF) + place("own")
                       + b"\1" + place("own") + fill(rate=4) + fill(rate=8) + fill())
    return s


def matrix_seeds():
    s = {}
    # MIni: rows (huge allowed), cols, place of pdVet
    s["mini-3x3"] = head(0) + huge_dim(3) + dim(3) + place("own") + fill() + fill(lead=[1, 2, 3])
    s["mini-3x2"] = head(0, "avx2") + huge_dim(3) + dim(2) + place("own") + fill() + fill(lead=[1, 2])
    s["mini-2x5-wide"] = head(0) + huge_dim(2) + dim(5) + place("own") + fill() + fill(rate=64)
    s["mini-1x4"] = head(0, "sse2") + huge_dim(1) + dim(4) + place("own") + fill() + fill()
    s["mini-huge-by-0"] = head(0) + huge_dim(2**31 - 1) + dim(0) + place("own") + fill() + fill()
    s["mini-0-by-huge"] = head(0) + huge_dim(0) + huge_dim(2**31 - 1) + place("own") + fill() + fill()
    s["mini-vector-inside"] = head(0) + huge_dim(4) + dim(4) + place("after", 2) + fill(rate=64)
    # MCpy: flag, alpha, rows, cols, place of pdDest
    for name, f, path in [("N", "N", "avx2"), ("n", "n", "plain"), ("T", "T", "avx2"),
                          ("t", "t", "sse2"), ("word", "Transpose", "plain"), ("next", "Next", "portable")]:
        s["mcpy-flag-" + name] = (head(1, path) + flag(f) + value(1) + dim(5) + dim(7)
                                  + place("own") + fill(rate=16) + fill())
    s["mcpy-flag-x"] = head(1) + flag("raw:x") + value(1) + dim(2) + dim(2) + place("own") + fill() + fill()
    s["mcpy-flag-null"] = head(1) + flag(None) + value(2) + dim(2) + dim(2) + place("own") + fill() + fill()
    s["mcpy-flag-empty"] = head(1) + flag("") + value(2) + dim(2) + dim(2) + place("own") + fill() + fill()
    s["mcpy-same-bad-flag"] = head(1) + flag("raw:x") + value(1) + dim(3) + dim(3) + place("same") + fill()
    s["mcpy-same-empty"] = head(1) + flag("N") + value(1) + dim(0) + dim(3) + place("same") + fill()
    s["mcpy-T-2x3"] = (head(1) + flag("T") + value(2) + dim(2) + dim(3) + place("own")
                       + fill(lead=[1, 2, 3, 4, 5, 6]) + fill())
    s["mcpy-T-negated-large"] = (head(1, "avx2") + flag("T") + value(-1) + dim(129) + dim(67)
                                 + place("own") + fill(rate=8) + fill())
    s["mcpy-N-far"] = head(1, "avx2") + flag("N") + value(1) + dim(2) + far_dim(0) + place("own") + fill() + fill()
    s["mcpy-N-overlap"] = head(1, "sse2") + flag("N") + value(0.5) + dim(4) + dim(5) + place("after", 3) + fill()
    s["mcpy-T-overlap"] = head(1) + flag("t") + value("nan") + dim(3) + dim(4) + place("before", 2) + fill(rate=16)
    # MCpyBlock: flag, alpha, rows, cols, stride of pdMat, stride of pdDest, place
    tight, pad3, small, wide = b"\0", bytes([3 << 3]), b"\4", b"\7\x10\0"
    s["mcpyblock-N-dest-too-small"] = (head(2) + flag("N") + value(1) + dim(2) + dim(2)
                                       + bytes([1 << 3]) + b"\4" + place("own") + fill() + fill())
    s["mcpyblock-N-padded"] = (head(2, "avx2") + flag("N") + value(1) + dim(2) + dim(3) + bytes([1 << 3])
                               + bytes([2 << 3]) + place("own") + fill(rate=16) + fill())
    s["mcpyblock-T-accepts"] = (head(2) + flag("T") + value(1) + dim(2) + dim(3) + tight + tight
                                + place("own") + fill(lead=[1, 2, 3, 4, 5, 6]) + fill())
    s["mcpyblock-T-refuses"] = (head(2) + flag("T") + value(1) + dim(2) + dim(3) + tight + small
                                + place("own") + fill() + fill())
    s["mcpyblock-source-stride-small"] = (head(2, "sse2") + flag("t") + value(2) + dim(2) + dim(3)
                                          + small + tight + place("own") + fill() + fill())
    s["mcpyblock-bad-flag-bad-dims"] = (head(2) + flag("raw:q") + value(1) + dim(4) + dim(4)
                                        + small + small + place("own") + fill() + fill())
    s["mcpyblock-N-in-place"] = (head(2, "avx2") + flag("N") + value(-3.25) + dim(3) + dim(4) + pad3
                                 + pad3 + place("same") + fill(rate=8))
    s["mcpyblock-T-square-in-place"] = (head(2) + flag("T") + value(1) + dim(3) + dim(3) + tight + tight
                                        + place("same") + fill(lead=[1, 2, 3, 4, 5, 6, 7]))
    s["mcpyblock-huge-stride-one-column"] = (head(2) + flag("N") + value(1) + dim(5) + dim(1)
                                             + b"\6\xF0" + b"\6\xF1" + place("own") + fill() + fill())
    s["mcpyblock-T-wide-strides"] = (head(2, "avx2") + flag("T") + value(0.1) + dim(70) + dim(45)
                                     + wide + wide + place("own") + fill(rate=4) + fill())
    s["mcpyblock-zero-rows-negative-strides"] = (head(2) + flag("N") + value(1) + dim(0) + dim(5)
                                                 + b"\5\xE0" + b"\5\xEC" + place("own") + fill() + fill())
    # MSum: flag, alpha, rows, cols, place of pdMatB
    s["msum-T-2x3"] = (head(3) + flag("T") + value(-1) + dim(2) + dim(3) + place("own")
                       + fill(lead=[1, 2, 3, 4, 5, 6]) + fill(lead=[10] * 6))
    s["msum-T-same"] = head(3, "avx2") + flag("T") + value(2) + dim(4) + dim(4) + place("same") + fill(rate=8)
    s["msum-N-overlap"] = head(3, "sse2") + flag("n") + value(1) + dim(30) + dim(9) + place("after", 7) + fill()
    s["msum-bad-flag"] = head(3) + flag("raw:\0") + value(1) + dim(2) + dim(2) + place("own") + fill() + fill()
    s["msum-N-large"] = head(3, "avx2") + flag("N") + value("-0") + dim(500) + dim(100) + place("own") + fill() + fill()
    # MVMul: flag, alpha, beta, rows, cols, layout (apart, y at x, x at A)
    s["mvmul-N-2x2"] = (head(4) + flag("N") + value(1) + value(0) + dim(2) + dim(2) + b"\0"
                        + fill(lead=[1, 2, 3, 4]) + fill(lead=[1, 1]) + fill(rate=64))
    s["mvmul-T-accumulate"] = (head(4, "avx2") + flag("T") + value(2) + value(3) + dim(2) + dim(2) + b"\0"
                               + fill(lead=[1, 2, 3, 4]) + fill(lead=[1, 1]) + fill(lead=[1, 1]))
    s["mvmul-same-bad-flag"] = (head(4) + flag("raw:Q") + value(1) + value(0) + dim(3) + dim(3) + b"\1"
                                + fill() + fill())
    s["mvmul-bad-flag"] = head(4) + flag(None) + value(1) + value(0) + dim(3) + dim(3) + b"\0" + fill() + fill() + fill()
    s["mvmul-empty-sum"] = (head(4, "sse2") + flag("N") + value("-inf") + value("nan") + dim(3) + dim(0)
                            + b"\0" + fill() + fill() + fill(rate=64))
    s["mvmul-x-in-A"] = head(4, "avx2") + flag("t") + value(0.5) + value(-1) + dim(40) + dim(9) + b"\2" + fill(rate=4) + fill()
    s["mvmul-N-far-rows"] = (head(4, "avx2") + flag("N") + value(1) + value(0) + far_dim(100) + dim(20) + b"\0"
                             + fill() + fill() + fill())
    s["mvmul-N-large"] = (head(4, "avx2") + flag("N") + value(-3.25) + value(1) + dim(700) + dim(300) + b"\0"
                          + fill(rate=1) + fill() + fill())
    # MMMul: flag, alpha, beta, ar, ac, bc, layout (apart, B at A, C at A, C at B)
    s["mmmul-N-identity"] = (head(5) + flag("N") + value(1) + value(0) + dim(2) + dim(2) + dim(2) + b"\0"
                             + fill(lead=[1, 2, 3, 4]) + fill(lead=[1, 0, 0, 1]) + fill(rate=64))
    s["mmmul-T-A-is-B"] = (head(5, "avx2") + flag("T") + value(1) + value(0) + dim(2) + dim(2) + dim(2)
                           + b"\1" + fill(lead=[1, 2, 3, 4]) + fill())
    s["mmmul-C-at-A"] = head(5) + flag("N") + value(1) + value(0) + dim(2) + dim(2) + dim(2) + b"\2" + fill() + fill()
    s["mmmul-C-at-B-bad-flag"] = head(5) + flag("raw:z") + value(1) + value(0) + dim(2) + dim(2) + dim(2) + b"\3" + fill() + fill()
    s["mmmul-bad-flag"] = head(5) + flag("") + value(1) + value(1) + dim(2) + dim(2) + dim(2) + b"\0" + fill() + fill() + fill()
    s["mmmul-empty-sum"] = (head(5, "sse2") + flag("N") + value(-2) + value(0) + dim(2) + dim(0) + dim(2)
                            + b"\0" + fill() + fill() + fill(rate=64))
    s["mmmul-N-past-blocks"] = (head(5, "avx2") + flag("N") + value(0.5) + value(1.25) + dim(97) + dim(300)
                                + dim(13) + b"\0" + fill(rate=1) + fill(rate=2) + fill())
    s["mmmul-T-past-blocks"] = (head(5, "avx2") + flag("T") + value(1) + value("nan") + dim(520) + dim(33)
                                + dim(65) + b"\0" + fill() + fill(dist=WIDE) + fill(rate=64))
    s["mmmul-N-tall-thin"] = (head(5, "portable") + flag("n") + value(1) + value(-1) + dim(1536) + dim(3)
                              + dim(17) + b"\0" + fill(dist=SMALL_INTS) + fill(rate=16) + fill())
    return s


def solve_seeds():
    s = {}
    # LSolve: flag, order (huge allowed), place of pdDest in pdMatA
    def lsolve(name, f, n, a, b, how="own", path="plain", distance=1):
        s["lsolve-" + name] = head(0, path) + flag(f) + huge_dim(n) + place(how, distance) + a + b

    lsolve("1x1", "N", 1, fill(lead=[4]), fill(lead=[3]))
    lsolve("1x1-singular", "N", 1, fill(lead=[0]), fill(lead=[3]))
    lsolve("2x2-pivot", "N", 2, fill(lead=[1, 3, 2, 4]), fill(lead=[5, 6]), path="avx2")
    lsolve("2x2-T", "T", 2, fill(lead=[1, 2, 3, 4]), fill(lead=[5, 6]))
    lsolve("2x2-singular", "n", 2, fill(lead=[1, 2, 2, 4]), fill(lead=[1, 1]))
    lsolve("nan-below-pivot", "N", 2, fill(lead=[2, "nan", 0, 1]), fill(lead=[2, 3]))
    lsolve("nan-row", "t", 2, fill(lead=["nan", 3, "nan", 4]), fill(lead=[1, 1]))
    lsolve("tie", "N", 2, fill(lead=[1, 2, -1, 3]), fill(lead=[1, 2]))
    lsolve("bad-flag", "raw:x", 3, fill(), fill())
    lsolve("null-flag", None, 3, fill(), fill())
    lsolve("huge", "N", 2**31 - 1, fill(), fill())
    lsolve("huge-bad-flag", "", 1600000000, fill(), fill())
    lsolve("zero", "N", 0, fill(), fill())
    lsolve("negative", "raw:x", -2**31, fill(), fill())
    lsolve("b-at-A", "N", 3, fill(dist=SMALL_INTS, seed=5), b"", how="same")
    lsolve("b-inside-A", "T", 6, fill(seed=9), b"", how="after", distance=20, path="sse2")
    lsolve("small-ints", "N", 12, fill(dist=SMALL_INTS, seed=1), fill(), path="avx2")
    lsolve("random-100", "T", 100, fill(seed=2), fill(), path="avx2")
    lsolve("wide-320", "N", 320, fill(dist=WIDE, rate=1), fill(), path="portable")
    # LPolyFit: points, degree selector, place of pdVal, base of pdPoly, place of pdPoly
    def lpolyfit(name, points, degree, t, v, val="own", base="t", poly="own", path="plain"):
        # Near the number of points: one byte; any other degree after 0x40.
        if points >= 0 and 0 <= degree - points + 2 <= 3:
            sel = bytes([degree - points + 2])
        else:
            sel = b"\x40" + huge_dim(degree)
        s["lpolyfit-" + name] = (head(1, path) + dim(points) + sel + place(val)
                                 + bytes([0 if base == "v" else 1]) + place(poly) + t + v + fill())

    lpolyfit("interpolation", 3, 2, fill(lead=[0, 1, 2]), fill(lead=[1, 3, 7]))
    lpolyfit("least-squares", 4, 1, fill(lead=[0, 1, 2, 3]), fill(lead=[1, 3, 5, 7]), path="avx2")
    lpolyfit("mean", 5, 0, fill(), fill(lead=[1, 2, 3, 4, 5]))
    lpolyfit("too-few", 2, 2, fill(), fill())
    lpolyfit("no-points", 0, 0, fill(), fill())
    lpolyfit("repeated-x", 2, 1, fill(lead=[1, 1]), fill(lead=[1, 3]))
    lpolyfit("repeated-x-least-squares", 3, 1, fill(lead=[1, 1, 1]), fill(lead=[1, 2, 3]))
    lpolyfit("poly-is-t", 6, 2, fill(seed=4), fill(seed=5), poly="same")
    lpolyfit("poly-is-v", 6, 3, fill(seed=6), fill(seed=7), base="v", poly="same", path="sse2")
    lpolyfit("t-is-v", 5, 1, fill(seed=8), b"", val="same")
    lpolyfit("huge-degree", 3, 2**31 - 1, fill(), fill())
    lpolyfit("negative-degree", 3, -1, fill(), fill())
    lpolyfit("many-points", 600, 12, fill(seed=3), fill(dist=WIDE), path="avx2")
    lpolyfit("small-int-abscissae", 40, 5, fill(dist=SMALL_INTS), fill(), path="avx2")
    # VPolyVal: points, degree (huge allowed without points), place of pdValori
    def vpolyval(name, points, degree, poly, t, how="own", path="plain"):
        d = huge_dim(degree) if points <= 0 else dim(degree)
        s["vpolyval-" + name] = head(2, path) + dim(points) + d + place(how) + poly + t + fill()

    vpolyval("quadratic", 4, 2, fill(lead=[1, 1, 1]), fill(lead=[0, 1, 2, -1]))
    vpolyval("constant", 3, 0, fill(lead=[7]), fill())
    vpolyval("inf-zero-lead", 2, 2, fill(lead=[0, 1, 1]), fill(lead=["inf", "-inf"]))
    vpolyval("nan-coefficients", 3, 3, fill(lead=["nan", 2, "snan", 1]), fill(rate=16))
    vpolyval("nan-constant", 2, 1, fill(lead=[1, "nan"]), fill())
    vpolyval("in-place", 9, 4, fill(rate=16), fill(dist=WIDE), how="same", path="avx2")
    vpolyval("overlap-after", 9, 4, fill(), fill(), how="after")
    vpolyval("negative-degree", 3, -1, fill(), fill())
    vpolyval("huge-degree-no-points", 0, 2**31 - 1, fill(), fill())
    vpolyval("long", 2000, 16, fill(rate=4), fill(dist=WIDE), path="avx2")
    return s


def main():
    for target, seeds in [("vector", vector_seeds()), ("matrix", matrix_seeds()),
                          ("solve", solve_seeds())]:
        out = os.path.join(HERE, "corpus", target)
        shutil.rmtree(out, ignore_errors=True)
        os.makedirs(out)
        for name, data in seeds.items():
            with open(os.path.join(out, name), "wb") as f:
                f.write(data)
        print(f"{target}: {len(seeds)} seeds")


if __name__ == "__main__":
    main()
