"""The limits the package checks, exact at their edges, and checked before
anything is converted or copied."""
import os
import subprocess
import sys
import textwrap

import numpy as np
import pytest

import orvane
from conftest import same_bits

EDGE = 2**31 - 1


def test_a_dimension_of_2_31_minus_1_is_accepted_and_2_31_refused():
    # Arrays without elements: the dimensions are checked, nothing is made.
    assert orvane.mcpy(np.empty((EDGE, 0))).shape == (EDGE, 0)
    assert orvane.mcpy(np.empty((0, EDGE)), transpose=True).shape == (EDGE, 0)
    assert orvane.mini([], EDGE, 0).shape == (EDGE, 0)
    assert orvane.vprodt([], np.empty(0), out=np.empty((0, 0))).shape == (0, 0)
    for request in (lambda: orvane.mcpy(np.empty((EDGE + 1, 0))),
                    lambda: orvane.mcpy(np.empty((0, EDGE + 1))),
                    lambda: orvane.mini([], EDGE + 1, 0),
                    lambda: orvane.mini([], 0, EDGE + 1),
                    lambda: orvane.vini(EDGE + 1, 0.0, 1.0),
                    lambda: orvane.msum(np.empty((EDGE + 1, 0)), np.empty((EDGE + 1, 0)))):
        with pytest.raises(ValueError, match="32-bit"):
            request()
    # The degree's coefficients must fit too: 2^31 - 2 is a degree the
    # library takes (and refuses for these two points), 2^31 - 1 is not.
    with pytest.raises(orvane.DegreeError):
        orvane.polyfit([0.0, 1.0], [0.0, 1.0], EDGE - 1)
    with pytest.raises(ValueError, match="32-bit"):
        orvane.polyfit([0.0, 1.0], [0.0, 1.0], EDGE)


def test_long_operands_are_refused_before_any_copy():
    # Under an address-space limit of 1 GiB more than the interpreter has,
    # a conversion of any of these (16 GiB or more) would be a MemoryError.
    done = subprocess.run([sys.executable, "-c", textwrap.dedent("""
        import resource, numpy as np, orvane
        from numpy.lib.stride_tricks import as_strided
        used = int(open("/proc/self/statm").read().split()[0]) * resource.getpagesize()
        resource.setrlimit(resource.RLIMIT_AS, (used + (1 << 30),) * 2)
        def view(dtype, *shape):
            return as_strided(np.zeros(1, dtype), shape=shape, strides=(0,) * len(shape))
        long32, long64 = view(np.float32, 2**31), view(np.int64, 2**31)
        requests = [
            lambda: orvane.vprod(long32, long32), lambda: orvane.vsum(long64, long64),
            lambda: orvane.polyfit(long32, long32, 1), lambda: orvane.vcpy(long32),
            lambda: orvane.solve(view(np.float32, 2**20, 2**12), view(np.float32, 2**20)),
            lambda: orvane.mmmul(view(np.float32, 2**12, 2**20), view(np.float32, 2**12, 2**20)),
            lambda: orvane.mvmul(view(np.float32, 2**16, 2**16), view(np.float32, 2**15)),
            lambda: orvane.mcpy(view(np.float32, 2**31, 4)),
        ]
        for request in requests:
            try:
                request()
                print("accepted")
            except Exception as e:
                print(type(e).__name__)
        """)], capture_output=True, timeout=300,
        env=dict(os.environ, PYTHONPATH=os.pathsep.join(p for p in sys.path if p)))
    assert done.stdout.decode().split() == ["ValueError"] * 8, done.stderr


@pytest.mark.parametrize("dtype", [np.int64, np.uint64])
def test_integers_of_2_53_are_exact_and_one_more_is_refused(dtype):
    top = 2**53
    assert same_bits(orvane.vcpy(np.array([top, 0], dtype)), [float(top), 0.0])
    with pytest.raises(TypeError, match="2\\*\\*53"):
        orvane.vcpy(np.array([top + 1, 0], dtype))
    if dtype is np.int64:
        assert same_bits(orvane.vcpy(np.array([-top, 0], dtype)), [-float(top), 0.0])
        with pytest.raises(TypeError, match="2\\*\\*53"):
            orvane.vcpy(np.array([-top - 1, 0], dtype))
    # Scalars and lists: Python ints go by the same rule.
    assert orvane.vcpy([1.0], top)[0] == float(top)
    with pytest.raises(ValueError, match="not exact"):
        orvane.vcpy([1.0], top + 1)
    with pytest.raises(TypeError):
        orvane.vcpy([top + 1, 1])
