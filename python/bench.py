"""Times the package against numpy on this machine and prints the worst
differences from numpy's results.  Each pair is timed interleaved, best of
several rounds; run it once as it is and once with OpenBLAS free to choose
its kernels:  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE python3 bench.py
(Orvane runs on one thread: OPENBLAS_NUM_THREADS=1 compares like with like.)"""
import ctypes
import os
import sys
import timeit

import numpy as np

import orvane


def best(fn, number, rounds=7):
    return min(timeit.repeat(fn, number=number, repeat=1)[0] / number for _ in range(rounds))


def pair(label, ours, theirs, number, names=("orvane", "numpy")):
    a = b = float("inf")
    for _ in range(7):  # interleaved rounds, so both see the same machine
        a = min(a, best(ours, number, 1))
        b = min(b, best(theirs, number, 1))
    print(f"{label:36s} {names[0]} {a * 1e6:9.1f} us   {names[1]} {b * 1e6:9.1f} us   "
          f"{names[1]}/{names[0]} {b / a:5.2f}")


def main():
    print("OPENBLAS_CORETYPE =", os.environ.get("OPENBLAS_CORETYPE", "(unset)"),
          " numpy", np.__version__, " library", orvane.library_path)
    rng = np.random.default_rng(1)
    lib = ctypes.CDLL(orvane.library_path)
    lib.LPolyFit.argtypes = [ctypes.c_void_p] * 2 + [ctypes.c_int32, ctypes.c_void_p,
                                                      ctypes.c_int32]
    lib.LPolyFit.restype = None

    for n, degree in ((10, 2), (100000, 2), (100000, 3)):
        t = np.sort(rng.uniform(-2, 3, n))
        v = 1.5 * t * t - 2 * t + 0.5 + 0.01 * rng.standard_normal(n)
        number = 20000 if n < 100 else 50
        pair(f"polyfit, {n} points, degree {degree}",
             lambda: orvane.polyfit(t, v, degree), lambda: np.polyfit(t, v, degree), number)
        if n < 100:
            out = np.empty(degree + 1)
            raw = lambda: lib.LPolyFit(t.ctypes.data, v.ctypes.data, n, out.ctypes.data, degree)
            pair("  the same fit", raw, lambda: orvane.polyfit(t, v, degree), number,
                 ("direct call", "package"))
        p, q = orvane.polyfit(t, v, degree), np.polyfit(t, v, degree)
        print(f"  worst coefficient difference {np.abs(p - q).max():.3e} "
              f"(relative {np.abs(p - q).max() / np.abs(q).max():.3e})")

    for n in (500,):
        a = rng.standard_normal((n, n))
        b = rng.standard_normal(n)
        af = np.asfortranarray(a)
        pair(f"solve {n}x{n}, row-major A", lambda: orvane.solve(a, b),
             lambda: np.linalg.solve(a, b), 20)
        pair(f"solve {n}x{n}, column-major A", lambda: orvane.solve(af, b),
             lambda: np.linalg.solve(af, b), 20)
        x, y = orvane.solve(a, b), np.linalg.solve(a, b)
        print(f"  worst solution difference {np.abs(x - y).max():.3e} "
              f"(relative {np.abs(x - y).max() / np.abs(y).max():.3e}); residuals "
              f"{np.abs(a @ x - b).max():.3e} orvane, {np.abs(a @ y - b).max():.3e} numpy")


if __name__ == "__main__":
    sys.exit(main())
