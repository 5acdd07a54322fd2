"""The package inside a host that does more than call it: threads that run
fits and solves side by side, signal handlers that call it, Ctrl-C during a
long call, children started or forked meanwhile, another caller of the
shared library on the same process.  A refusal belongs to the call that
made it and no descriptor is ever touched."""
import ctypes
import os
import signal
import subprocess
import sys
import textwrap
import threading
import time

import numpy as np
import pytest

import orvane
from conftest import LIBRARY, same_bits


def run_python(code, **kw):
    env = dict(os.environ, PYTHONPATH=os.pathsep.join(p for p in sys.path if p))
    return subprocess.run([sys.executable, "-c", textwrap.dedent(code)], env=env,
                          capture_output=True, timeout=300, **kw)


def mixed_work():
    """Fits and solves, one in three refused: (request, result or exception)."""
    rng = np.random.default_rng(5)
    work = []
    for i in range(60):
        if i % 3 == 0:
            work.append(lambda: orvane.solve(np.zeros((40, 40)), np.ones(40)))
        elif i % 3 == 1:
            a, b = rng.standard_normal((40, 40)), rng.standard_normal(40)
            work.append(lambda a=a, b=b: orvane.solve(a, b))
        else:
            x = np.sort(rng.uniform(0, 1, 300))
            y = rng.standard_normal((300, 4))
            deg = i % 7
            work.append(lambda x=x, y=y, deg=deg: orvane.polyfit(x, y, deg))
    return work


def outcome(request):
    try:
        return request()
    except orvane.OrvaneError as e:
        return e


def test_eight_threads_give_one_thread_s_results():
    work = mixed_work()
    alone = [outcome(r) for r in work]
    assert sum(isinstance(o, orvane.SingularError) for o in alone) == 20
    results = [[None] * len(work) for _ in range(8)]

    def run(t):
        for i in range(len(work)):
            j = (i + 7 * t) % len(work)  # each thread in its own order
            results[t][j] = outcome(work[j])

    threads = [threading.Thread(target=run, args=(t,)) for t in range(8)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for got in results:
        for want, have in zip(alone, got):
            if isinstance(want, Exception):
                assert have == want
            else:
                assert same_bits(have, want)


def test_other_threads_run_during_a_large_call():
    # With the GIL held through the call, the main thread would get no
    # turn until the solve returned (half a second or more).
    a = np.random.default_rng(4).standard_normal((1500, 1500))
    solver = threading.Thread(target=orvane.solve, args=(a, np.ones(1500)))
    beats = 0
    solver.start()
    while solver.is_alive():
        beats += 1
        time.sleep(0.001)
    assert beats > 50


def test_a_direct_caller_of_the_shared_library_meanwhile():
    # Its notices are its own (on descriptor 2, as the library shows them
    # there); the package's calls on other threads neither raise them nor
    # lose their own.
    lib = ctypes.CDLL(LIBRARY)
    a, b = np.zeros((2, 2)), np.ones(2)
    stop = threading.Event()

    def direct():
        while not stop.is_set():
            lib.LSolve(b"N", ctypes.c_void_p(a.ctypes.data), 2, ctypes.c_void_p(b.ctypes.data))

    t = threading.Thread(target=direct)
    t.start()
    try:
        m = np.arange(1.0, 10.0).reshape(3, 3)
        want = orvane.mmmul(m, m)
        for _ in range(3000):
            assert same_bits(orvane.mmmul(m, m), want)
        for _ in range(300):
            with pytest.raises(orvane.FlagError):
                orvane.solve(m, np.ones(3), "x")
    finally:
        stop.set()
        t.join()


def test_a_signal_handler_that_calls_the_package():
    # The handler runs between the main thread's calls and refuses a call
    # of its own; the main thread's results and refusals stay its own.
    done = run_python("""
        import signal, threading, numpy as np, orvane
        seen = []
        def handler(sig, frame):
            try:
                orvane.solve(np.zeros((2, 2)), [1.0, 1.0])
            except orvane.SingularError as e:
                seen.append(str(e))
            seen.append(list(orvane.solve(np.eye(2), [1.0, 2.0])))
        signal.signal(signal.SIGUSR1, handler)
        a = np.random.default_rng(1).standard_normal((300, 300))
        want = orvane.solve(a, np.ones(300))
        timer = threading.Thread(target=lambda: [signal.pthread_kill(
            threading.main_thread().ident, signal.SIGUSR1) for _ in range(20)])
        timer.start()
        for i in range(40):
            assert (orvane.solve(a, np.ones(300)) == want).all()
            try:
                orvane.polyfit([1.0], [1.0], 1)
                raise SystemExit("no refusal")
            except orvane.DegreeError:
                pass
        timer.join()
        print(len(seen) > 0, set(map(str, seen)))
        """)
    assert done.returncode == 0, done.stderr
    assert done.stdout.decode().startswith("True {")
    assert "Matrix is singular or bad scaled !" in done.stdout.decode()
    assert done.stderr == b""


def test_ctrl_c_during_a_long_refusing_call_then_a_valid_call():
    done = run_python("""
        import os, signal, threading, time, numpy as np, orvane
        # A host started with the interrupt ignored (a background job of a
        # shell without job control) passes that on; Python then installs
        # no KeyboardInterrupt of its own.
        signal.signal(signal.SIGINT, signal.default_int_handler)
        n = 1500
        a = np.random.default_rng(2).standard_normal((n, n))
        a[:, -1] = a[:, 0]  # singular only at the last step of the elimination
        threading.Timer(0.05, lambda: os.kill(os.getpid(), signal.SIGINT)).start()
        outcome = None
        try:
            try:
                orvane.solve(a, np.ones(n))
            except orvane.SingularError:
                outcome = "refused"
                time.sleep(1)  # the interrupt arrives here at the latest
        except KeyboardInterrupt:
            outcome = (outcome or "") + " interrupted"
        x = orvane.solve(np.eye(2), [1.0, 2.0])
        print(outcome.strip(), list(x))
        """)
    assert done.returncode == 0, done.stderr
    assert done.stdout.decode().split() in (["refused", "interrupted", "[1.0,", "2.0]"],
                                            ["interrupted", "[1.0,", "2.0]"])
    assert done.stderr == b""


def test_children_keep_their_descriptors():
    # A child started by another thread during calls, a thread's last line
    # before os._exit, and a child forked during a call: their standard
    # error is the host's, and nothing of the library's reaches it.
    done = run_python("""
        import os, subprocess, sys, threading, numpy as np, orvane
        stop = threading.Event()
        def refuse():
            while not stop.is_set():
                try:
                    orvane.solve(np.zeros((60, 60)), np.ones(60))
                except orvane.SingularError:
                    pass
        workers = [threading.Thread(target=refuse) for _ in range(4)]
        for w in workers:
            w.start()
        for i in range(20):
            subprocess.run([sys.executable, "-c", "import sys; sys.stderr.write('child %d\\\\n')" % i])
        pid = os.fork()
        if pid == 0:
            os.write(2, b"forked child\\n")
            os._exit(0)
        os.waitpid(pid, 0)
        stop.set()
        for w in workers:
            w.join()
        def last_words():
            os.write(2, b"last line\\n")
            os._exit(3)
        threading.Thread(target=refuse).start()
        threading.Thread(target=last_words).start()
        threading.Event().wait(30)
        """)
    assert done.returncode == 3
    lines = done.stderr.decode().splitlines()
    assert lines == [f"child {i}" for i in range(20)] + ["forked child", "last line"]
