"""Direct ctypes calls of the shared library liborvane.so (ORVANE_TEST_LIBRARY,
as run-tests.sh sets it), declared here on their own: the package's
compiled copy of the routines must give the shared library's bits."""
import ctypes
import os

import numpy as np
import pytest

import orvane

P, I, D, F = ctypes.c_void_p, ctypes.c_int32, ctypes.c_double, ctypes.c_char_p


LIBRARY = os.environ.get("ORVANE_TEST_LIBRARY")


@pytest.fixture(scope="session")
def raw():
    if not LIBRARY:
        pytest.fail("ORVANE_TEST_LIBRARY names no shared library to compare with")
    lib = ctypes.CDLL(LIBRARY)
    sig = {
        "MIni": (None, P, I, I, P), "MCpy": (None, F, D, P, I, I, P),
        "MCpyBlock": (None, F, D, P, I, I, I, P, I), "MSum": (None, F, D, P, I, I, P),
        "MVMul": (None, F, D, P, I, I, P, D, P),
        "MMMul": (None, F, D, P, I, I, P, I, D, P), "LSolve": (None, F, P, I, P),
        "LPolyFit": (None, P, P, I, P, I), "VCpy": (None, D, P, P, I),
        "VSwap": (None, P, P, I), "VProd": (D, P, P, I),
        "VProdT": (None, D, P, I, P, I, P), "VNorm1": (D, P, I), "VNormMax": (D, P, I),
        "VPolyVal": (None, P, I, P, I, P), "VIni": (None, P, I, D, D),
        "VSin": (None, P, I, P), "VCos": (None, P, I, P), "VSum": (None, D, P, I, P),
    }
    for name, (res, *args) in sig.items():
        f = getattr(lib, name)
        f.restype, f.argtypes = res, args
    return lib


def bits(a):
    """The bytes of a float64 array (or scalar), for comparisons that see
    -0.0 and NaN payloads."""
    return np.ascontiguousarray(np.asarray(a, dtype=np.float64)).view(np.uint64)


def same_bits(a, b):
    a, b = np.asarray(a), np.asarray(b)
    return a.shape == b.shape and np.array_equal(bits(a), bits(b))


def filled(shape, seed, order="F", specials=True):
    """Random values of mixed magnitudes; with specials, a -0.0, two
    infinities and a NaN of an odd payload among them."""
    rng = np.random.default_rng(seed)
    a = rng.standard_normal(shape) * 10.0 ** rng.integers(-3, 4, shape)
    flat = a.reshape(-1)
    if specials and flat.size > 4:
        at = rng.choice(flat.size, 4, replace=False)
        flat[at[:3]] = [-0.0, np.inf, -np.inf]
        flat.view(np.uint64)[at[3]] = 0x7FF8_0000_0000_1234
    return np.array(a, order=order)
