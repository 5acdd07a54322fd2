"""Arguments the library cannot check are checked here: dtypes, shapes,
lengths, layouts and the 32-bit range of its dimensions."""
import numpy as np
import pytest
from numpy.lib.stride_tricks import as_strided

import orvane
from conftest import filled, same_bits

A = np.asfortranarray([[4.0, 1.0, 0.5], [2.0, 5.0, 1.0], [0.0, 1.0, 3.0]])
B = np.array([1.0, 2.0, 3.0])


@pytest.mark.parametrize("dtype", [np.float32, np.float16, np.int8, np.int32, np.uint32,
                                   np.int64, ">f8"])
def test_exact_conversions(dtype):
    a, b = A.astype(dtype), B.astype(dtype)
    assert same_bits(orvane.solve(a, b), orvane.solve(A.astype(dtype).astype(float),
                                                       b.astype(float)))
    assert same_bits(orvane.vcpy(b), b.astype(np.float64))
    assert same_bits(orvane.polyfit(b, b, 1), orvane.polyfit(B, B, 1))


def test_lists_and_strided_inputs():
    assert same_bits(orvane.solve(A.tolist(), B.tolist()), orvane.solve(A, B))
    wide = filled((7, 12), 1, specials=False)
    view = wide[::2, 1::3]  # neither order: copied
    assert same_bits(orvane.mcpy(view, 1.0, True), np.asfortranarray(view.T))
    x = filled(20, 2)
    assert same_bits(orvane.vcpy(x[::-3]), x[::-3])


@pytest.mark.parametrize("bad", [np.array([1, 2, 3], dtype=np.complex128),
                                 np.array(["1", "2", "3"]), np.array([1.0, None, 3.0]),
                                 np.array([True, False, True]),
                                 np.array([2**53 + 1, 0, 1], dtype=np.int64),
                                 np.array([1, 2, 3], dtype=np.longdouble)])
def test_inexact_dtypes_refused(bad):
    if bad.dtype == np.longdouble and np.finfo(np.longdouble).nmant <= 52:
        pytest.skip("long double is double here")
    with pytest.raises(TypeError):
        orvane.solve(A, bad)
    with pytest.raises(TypeError):
        orvane.vsin(bad)


@pytest.mark.parametrize("request_", [
    lambda: orvane.solve(A, B[:2]),                         # b too short
    lambda: orvane.solve(A[:, :2], B[:3]),                  # not square
    lambda: orvane.mvmul(A, B[:2]),                         # x too short
    lambda: orvane.mvmul(A[:2], B[:2]),                     # x of the columns
    lambda: orvane.mvmul(A, B, beta=1.0),                   # nothing to accumulate into
    lambda: orvane.mmmul(A, A[:2]),                         # inner dimensions
    lambda: orvane.mmmul(A, A, out=np.empty((3, 3))),       # out row-major
    lambda: orvane.msum(A, A[:2]),                          # B of another shape
    lambda: orvane.mcpyblock(A, np.empty((2, 3))),          # block and place differ
    lambda: orvane.mcpyblock(A, np.empty((3, 3))[::-1]),    # place reversed
    lambda: orvane.vprod(B, B[:2]),
    lambda: orvane.vsum(B, B[:2]),
    lambda: orvane.polyfit(B, B[:2], 1),
    lambda: orvane.polyfit(B, B, -1),
    lambda: orvane.polyval([], B),
    lambda: orvane.mini(B[:2], 3, 3),                       # too few diagonal entries
    lambda: orvane.vcpy(A),                                 # a matrix for a vector
    lambda: orvane.mcpy(B),                                 # a vector for a matrix
    lambda: orvane.vcpy(B, out=np.empty(3, np.float32)),    # out not float64
    lambda: orvane.vcpy(B, out=np.empty(4)),
    lambda: orvane.vcpy(B, out=np.empty(6)[::2]),           # out not contiguous
])
def test_shapes_and_destinations_refused(request_):
    with pytest.raises((ValueError, TypeError)) as caught:
        request_()
    assert not isinstance(caught.value, orvane.OrvaneError)


def test_read_only_and_overlapping_destinations():
    out = np.zeros(3)
    out.flags.writeable = False
    with pytest.raises(ValueError):
        orvane.vcpy(B, out=out)
    # An out sharing memory with the coefficients gets what copies give.
    p = np.array([1.0, 2.0, 3.0, 4.0])
    want = orvane.polyval(p[:3].copy(), p[1:].copy())
    assert same_bits(orvane.polyval(p[:3], p[1:], out=p[1:]), want) and same_bits(p[1:], want)
    with pytest.raises(TypeError):
        orvane.solve(A, B, transpose=1)


def test_dimensions_beyond_32_bits():
    # Views of one element: nothing of this size is ever allocated.
    huge = as_strided(np.zeros(1), shape=(2**31,), strides=(0,))
    for request in (lambda: orvane.vsin(huge), lambda: orvane.vprod(huge, huge),
                    lambda: orvane.vini(2**31, 0.0, 1.0),
                    lambda: orvane.polyfit(B, B, 2**31 - 1),
                    lambda: orvane.mini(B, 2**31, 1),
                    lambda: orvane.mcpy(as_strided(np.zeros(1), (2**31, 1), (0, 0)))):
        with pytest.raises(ValueError, match="32-bit"):
            request()
    assert orvane.vnorm1(as_strided(np.ones(1), shape=(2**20,), strides=(0,))) == 2**20


def test_row_major_matrices_mean_what_they_say():
    rng = np.random.default_rng(5)
    for n in (2, 3, 8, 40):
        a = rng.standard_normal((n, n)) + n * np.eye(n)  # row-major, as numpy makes it
        b = rng.standard_normal(n)
        for transpose, system in ((False, a), (True, a.T)):
            x = orvane.solve(a, b, transpose)
            assert np.allclose(x, np.linalg.solve(system, b), rtol=1e-10, atol=1e-12)
        x = rng.standard_normal(n)
        assert np.allclose(orvane.mvmul(a, x), a @ x)
        assert np.allclose(orvane.mvmul(a, x, transpose=True), a.T @ x)
        c = rng.standard_normal((n, 3))
        assert np.allclose(orvane.mmmul(a, c), a @ c)
        assert np.allclose(orvane.mmmul(a, c, transpose=True), a.T @ c)
        assert same_bits(orvane.mcpy(a, 1.0, True), a.T)
        assert same_bits(orvane.msum(a, a.T.copy(), -1.0, True), np.zeros((n, n)))


def test_matrix_builders_and_blocks():
    assert same_bits(orvane.vprodt([1.0, 2.0], [3.0, 4.0, 5.0], 2.0),
                     [[6.0, 8.0, 10.0], [12.0, 16.0, 20.0]])
    assert same_bits(orvane.mini([1.0, 2.0, 3.0, 4.0, 5.0], 2, 5),
                     [[1.0, 0, 0, 4.0, 0], [0, 2.0, 0, 0, 5.0]])
    # A block into a row-major matrix, from a column-major one, transposed.
    dest = np.zeros((4, 5))
    orvane.mcpyblock(np.asfortranarray([[1.0, 2.0, 3.0], [4.0, 5.0, 6.0]]),
                     dest[1:4, 2:4], -1.0, True)
    want = np.zeros((4, 5))
    want[1:4, 2:4] = [[-1.0, -4.0], [-2.0, -5.0], [-3.0, -6.0]]
    assert same_bits(dest, want)


def test_no_reference_is_lost_or_leaked():
    # Every path of the products and of the argument checks, many times:
    # the references they hold (None's included) are as before.
    import sys
    A, x = np.asfortranarray([[1.0, 2.0], [3.0, 4.0]]), np.array([1.0, 1.0])
    requests = [lambda: orvane.mvmul(A, x, 1.0, 2.0, x), lambda: orvane.mvmul(A, x, 1.0, 2.0, out=x.copy()),
                lambda: orvane.mmmul(A, A, 1.0, 1.0, A), lambda: orvane.mmmul(A, A, out=np.empty((2, 2), order="F")),
                lambda: orvane.polyfit([0.0, 1.0, 2.0], [[1.0], [2.0], [4.0]], 1, center=True),
                lambda: orvane.vcpy(x, np.float32(2.0))]
    counts = []
    for _ in range(3):
        for _ in range(2000):
            for request in requests:
                request()
            for bad in (lambda: orvane.vcpy(x, "a"), lambda: orvane.mmmul(A, A[:1]),
                        lambda: orvane.solve(np.zeros((2, 2)), x)):
                try:
                    bad()
                except (TypeError, ValueError):
                    pass
        counts.append((sys.getrefcount(None), sys.getrefcount(A), sys.getrefcount(x)))
    assert counts[1] == counts[2], counts
