"""Times the package against numpy on this machine, and the package on
eight threads against one.  Each pair is timed interleaved, best of several
rounds, so both sides see the same machine; the load average is printed
with the thread figures, since they need free cores.  Run it with Debian's
python3 on an installed package (python/run-tests.sh shows how), and with
OPENBLAS_NUM_THREADS=1: the library runs each call on one thread.

    OPENBLAS_NUM_THREADS=1 python3 -P python/bench.py     (-P: not the source tree's copy)
"""
import os
import platform
import sys
import threading
import time
import timeit

import numpy as np

import orvane


def best(fn, number, rounds=7):
    return min(timeit.repeat(fn, number=number, repeat=rounds)) / number


def pair(label, ours, theirs, number, names=("orvane", "numpy")):
    a = b = float("inf")
    for _ in range(7):  # interleaved rounds
        a = min(a, best(ours, number, 1))
        b = min(b, best(theirs, number, 1))
    print(f"{label:44s} {names[0]} {a * 1e6:9.2f} us   {names[1]} {b * 1e6:9.2f} us   "
          f"{names[1]}/{names[0]} {b / a:6.2f}")
    return a, b


def on_threads(task, count, threads):
    """Seconds for `threads` threads each running `task` `count` times."""
    start = threading.Barrier(threads + 1)

    def run():
        start.wait()
        for _ in range(count):
            task()

    workers = [threading.Thread(target=run) for _ in range(threads)]
    for w in workers:
        w.start()
    start.wait()
    t0 = time.perf_counter()
    for w in workers:
        w.join()
    return time.perf_counter() - t0


def scaling(label, task, count):
    one = eight = float("inf")
    for _ in range(5):
        one = min(one, on_threads(task, count, 1))
        eight = min(eight, on_threads(task, count, 8))
    print(f"{label:44s} 1 thread {one / count * 1e3:8.3f} ms/call   8 threads: "
          f"{8 * one / eight:5.2f} x one thread   (load average {os.getloadavg()[0]:.1f})")


def cpu_name():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor()


def main():
    print(f"{cpu_name()}, {os.cpu_count()} logical CPUs, load average "
          f"{os.getloadavg()[0]:.1f}; Python {platform.python_version()}, numpy {np.__version__}, "
          f"orvane {orvane.__version__}; OPENBLAS_NUM_THREADS="
          f"{os.environ.get('OPENBLAS_NUM_THREADS', '(unset)')}")
    rng = np.random.default_rng(1)

    print("\nsmall calls")
    t = np.sort(rng.uniform(-2, 3, 10))
    v = 1.5 * t * t - 2 * t + 0.5 + 0.01 * rng.standard_normal(10)
    fit, _ = pair("polyfit, 10 points, degree 2", lambda: orvane.polyfit(t, v, 2),
                  lambda: np.polyfit(t, v, 2), 20000)
    a4, b4 = rng.standard_normal((4, 4)), rng.standard_normal(4)
    pair("solve 4 x 4", lambda: orvane.solve(a4, b4), lambda: np.linalg.solve(a4, b4), 50000)
    pair("vprod, 10 elements", lambda: orvane.vprod(t, v), lambda: np.dot(t, v), 100000)
    p = np.array([1.5, -2.0, 0.5])
    pair("polyval, 10 points", lambda: orvane.polyval(p, t), lambda: np.polyval(p, t), 50000)

    # The library's share of the 10-point fit: the routine through
    # orvane.routines, less the same call shape doing no work.  A call
    # this small keeps the GIL (python/src/extension.h, kReleaseWork).
    out = np.empty(3)
    r = orvane.routines
    work = best(lambda: r.LPolyFit(t, v, 10, out, 2), 50000) - \
        best(lambda: r.VPolyVal(p, 0, t, 0, out), 50000)
    print(f"  of the 10-point fit, about {work * 1e6:.2f} us ({work / fit:.0%}) is the library's "
          f"work; the rest is argument handling")

    print("\nmany series in one call")
    x = np.linspace(0.0, 1.0, 10)
    y = rng.standard_normal((10, 10000))
    pair("polyfit, (10, 10^4) y, degree 2", lambda: orvane.polyfit(x, y, 2),
         lambda: np.polyfit(x, y, 2), 50)
    ours, theirs = orvane.polyfit(x, y, 2), np.polyfit(x, y, 2)
    print(f"  worst coefficient difference from numpy {np.abs(ours - theirs).max():.2e}")

    print("\nlarger calls")
    t5 = np.sort(rng.uniform(-2, 3, 100000))
    v5 = 1.5 * t5 * t5 - 2 * t5 + 0.5 + 0.01 * rng.standard_normal(t5.size)
    pair("polyfit, 10^5 points, degree 2", lambda: orvane.polyfit(t5, v5, 2),
         lambda: np.polyfit(t5, v5, 2), 20)
    a5, b5 = rng.standard_normal((500, 500)), rng.standard_normal(500)
    pair("solve 500 x 500", lambda: orvane.solve(a5, b5), lambda: np.linalg.solve(a5, b5), 10)

    print("\nthreads (each thread its own operands)")
    a2, b2 = rng.standard_normal((200, 200)), rng.standard_normal(200)
    scaling("solve 200 x 200", lambda: orvane.solve(a2, b2), 40)
    t4 = np.sort(rng.uniform(-1, 1, 10000))
    v4 = rng.standard_normal(10000)
    scaling("polyfit, 10^4 points, degree 3", lambda: orvane.polyfit(t4, v4, 3), 100)
    scaling("polyfit, 10 points, degree 2", lambda: orvane.polyfit(t, v, 2), 20000)


if __name__ == "__main__":
    sys.exit(main())
