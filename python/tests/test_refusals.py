"""A refused request raises its exception with the library's text, leaves
the destination as it was, never reaches the user's descriptor 2 and never
waits at a terminal; the descriptors are never touched."""
import os
import pty
import select
import subprocess
import sys
import textwrap
import threading
import time
from pathlib import Path

import numpy as np
import pytest
from numpy.lib.stride_tricks import as_strided

import orvane
from conftest import same_bits

TEXTS = {
    orvane.FlagError: "Only 'T' or 'N' flag allowed !",
    orvane.SameArrayError: "Destination and source array can't be the same !",
    orvane.DegreeError: "Polynomial degree too large with this number of data !",
    orvane.DimensionError: "Dimension of array is incompatible !",
    orvane.SingularError: "Matrix is singular or bad scaled !",
    orvane.WorkMemoryError: "Not enough memory for the work arrays !",
}


def operands():
    a = np.asfortranarray([[1.0, 3.0], [2.0, -0.0]])
    return {
        "A": a, "rowmajor": np.ascontiguousarray(a), "x": np.array([1.0, -2.0]),
        "d": np.full((2, 2), np.nan, order="F"), "y": np.array([-0.0, np.nan]),
        "singular": np.asfortranarray([[1.0, 2.0], [2.0, 4.0]]),
        "p": np.array([5.0, -0.0, np.nan]),
        "dest": np.full((3, 2), np.nan, order="F"),
        # Columns 2 apart in a matrix of 3 rows: they overlap.
        "overlapping": as_strided(np.arange(12.0), shape=(3, 2), strides=(8, 16)),
    }


# (request, exception, the destination it must leave as it was)
CASES = {
    "mcpy bad flag": (lambda o: orvane.mcpy(o["A"], 2.0, "x", out=o["d"]), orvane.FlagError, "d"),
    "mcpy onto itself": (lambda o: orvane.mcpy(o["A"], 1.0, out=o["A"]), orvane.SameArrayError, "A"),
    "mcpyblock empty flag": (lambda o: orvane.mcpyblock(o["A"], o["d"], 1.0, ""), orvane.FlagError, "d"),
    "mcpyblock overlapping columns": (
        lambda o: orvane.mcpyblock(o["overlapping"], o["dest"]), orvane.DimensionError, "dest"),
    "msum bad flag": (lambda o: orvane.msum(o["A"], o["rowmajor"], 1.0, "x", out=o["d"]),
                      orvane.FlagError, "d"),
    "mvmul bad flag": (lambda o: orvane.mvmul(o["A"], o["x"], 1.0, 2.0, o["x"], "?", out=o["y"]),
                       orvane.FlagError, "y"),
    "mvmul onto x": (lambda o: orvane.mvmul(o["A"], o["x"], 1.0, 2.0, o["y"], out=o["x"]),
                     orvane.SameArrayError, "x"),
    "mmmul bad flag": (lambda o: orvane.mmmul(o["A"], o["A"], 1.0, 1.0, o["A"], "x", out=o["d"]),
                       orvane.FlagError, "d"),
    "mmmul onto A": (lambda o: orvane.mmmul(o["A"], o["rowmajor"], out=o["A"]),
                     orvane.SameArrayError, "A"),
    "mmmul onto B": (lambda o: orvane.mmmul(o["rowmajor"], o["A"], 1.0, 3.0, o["d"], True, out=o["A"]),
                     orvane.SameArrayError, "A"),
    "solve bad flag": (lambda o: orvane.solve(o["A"], o["x"], "x", out=o["y"]), orvane.FlagError, "y"),
    "solve singular": (lambda o: orvane.solve(o["singular"], o["x"], out=o["y"]),
                       orvane.SingularError, "y"),
    "solve singular in place": (lambda o: orvane.solve(o["singular"], o["x"], out=o["x"]),
                                orvane.SingularError, "x"),
    "solve singular row-major": (lambda o: orvane.solve(np.ascontiguousarray(o["singular"]), o["x"]),
                                 orvane.SingularError, None),
    "polyfit too few points": (lambda o: orvane.polyfit([0.0, 1.0], [1.0, 2.0], 2, out=o["p"]),
                               orvane.DegreeError, "p"),
    "polyfit no points": (lambda o: orvane.polyfit([], [], 0, out=o["p"][:1]), orvane.DegreeError, "p"),
    "polyfit equal abscissae": (lambda o: orvane.polyfit([1.0, 1.0], [1.0, 3.0], 1, out=o["p"][:2]),
                                orvane.SingularError, "p"),
    "polyfit equal abscissae, least squares": (
        lambda o: orvane.polyfit([1.0, 1.0, 1.0], [1.0, 2.0, 3.0], 1, center=True, out=o["p"][:2]),
        orvane.SingularError, "p"),
}


@pytest.mark.parametrize("case", CASES)
@pytest.mark.filterwarnings("ignore:the abscissae hold")
def test_refusal(case, capfd):
    request, error, kept = CASES[case]
    o = operands()
    before = {k: v.copy() for k, v in o.items()}
    with pytest.raises(error) as caught:
        request(o)
    e = caught.value
    assert isinstance(e, orvane.OrvaneError) and isinstance(e, ValueError)
    assert str(e) == TEXTS[error] == e.text and e.caption == "DLL_Error"
    for name in o:
        assert same_bits(o[name], before[name]), name
    assert capfd.readouterr().err == ""
    # Nothing is remembered: the next request is served.
    assert same_bits(orvane.solve(o["A"], [1.0, 2.0]), np.linalg.solve(o["A"], [1.0, 2.0]))


def test_codes_are_the_library_s():
    assert [c.code for c in TEXTS] == [1, 2, 3, 4, 5, None]
    assert issubclass(orvane.WorkMemoryError, MemoryError)


def run_python(code, **kw):
    env = dict(os.environ, PYTHONPATH=os.pathsep.join(p for p in sys.path if p))
    return subprocess.Popen([sys.executable, "-c", textwrap.dedent(code)], env=env, **kw)


def test_never_waits_at_a_terminal():
    # Standard input and standard error at a terminal: a direct call shows
    # the box and waits for Enter; through the package the same request
    # raises at once and draws nothing.
    master, slave = pty.openpty()
    child = run_python("""
        import ctypes, os, numpy as np, orvane
        a = np.zeros((2, 2))
        ctypes.CDLL(os.environ["ORVANE_TEST_LIBRARY"]).LSolve(b"N", a.ctypes.data, 2, np.ones(2).ctypes.data)
        print("direct call returned", flush=True)
        try:
            orvane.solve(a, [1.0, 1.0])
        except orvane.SingularError as e:
            print("raised:", e, flush=True)
        """, stdin=slave, stderr=slave, stdout=subprocess.PIPE)
    os.close(slave)
    screen = b""
    deadline = time.monotonic() + 60
    while b"Press Enter" not in screen and time.monotonic() < deadline:
        if select.select([master], [], [], 1)[0]:
            screen += os.read(master, 4096)
    assert b"Press Enter" in screen, screen
    os.write(master, b"\r")
    out, _ = child.communicate(timeout=60)
    while select.select([master], [], [], 0.2)[0]:
        try:
            screen += os.read(master, 4096)
        except OSError:
            break
    os.close(master)
    assert out.decode().splitlines() == [
        "direct call returned", "raised: Matrix is singular or bad scaled !"]
    assert screen.count(b"DLL_Error") == 1


def test_threads_and_a_writer_to_descriptor_2(capfd):
    # Refusing and succeeding calls on many threads, and another thread
    # writing to descriptor 2 meanwhile: every refusal is its own thread's,
    # and the writer's lines all arrive, in its order.
    good = np.asfortranarray([[4.0, 1.0], [2.0, 3.0]])
    bad = np.zeros((2, 2))
    failures = []

    def solver(k):
        for i in range(200):
            try:
                if (i + k) % 2:
                    orvane.solve(bad, [1.0, 1.0])
                    failures.append("no exception")
                elif not np.allclose(orvane.solve(good, [5.0, 5.0]), [1.0, 1.0]):
                    failures.append("wrong solution")
            except orvane.SingularError:
                if (i + k) % 2 == 0:
                    failures.append("refused a good system")

    def writer():
        for i in range(2000):
            os.write(2, b"line %d of the host\n" % i)

    threads = [threading.Thread(target=solver, args=(k,)) for k in range(8)]
    threads.append(threading.Thread(target=writer))
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert failures == []
    assert capfd.readouterr().err.splitlines() == [f"line {i} of the host" for i in range(2000)]


def test_memory_notice_raises_memory_error():
    # The matrix of powers of 10^5 points of degree 2000 (1.6 GB) under an
    # address-space limit far below it.
    child = run_python("""
        import resource, numpy as np, orvane
        t = np.linspace(0.0, 1.0, 100000)
        used = int(open("/proc/self/statm").read().split()[0]) * resource.getpagesize()
        resource.setrlimit(resource.RLIMIT_AS, (used + (512 << 20),) * 2)
        try:
            orvane.polyfit(t, t, 2000, center=True)
        except MemoryError as e:
            print(type(e).__name__, e)
        """, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    out, err = child.communicate(timeout=120)
    assert out.decode() == "WorkMemoryError Not enough memory for the work arrays !\n"
    assert err == b""


def test_closed_standard_error_stays_closed():
    child = run_python("""
        import os, orvane
        def state():
            try:
                os.fstat(2)
                return "descriptor 2 open"
            except OSError:
                return "descriptor 2 closed"
        print(state())
        try:
            orvane.solve([[0.0]], [1.0])
        except orvane.SingularError as e:
            print("raised:", e)
        print(state())
        """, stdout=subprocess.PIPE, preexec_fn=lambda: os.close(2))
    out, _ = child.communicate(timeout=60)
    assert out.decode().splitlines() == [
        "descriptor 2 closed", "raised: Matrix is singular or bad scaled !",
        "descriptor 2 closed"]
