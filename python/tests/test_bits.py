"""Every routine through the package gives the bits of a direct call of the
library on the same operands in column-major order, whatever the order of
the operands handed to the package."""
import math

import numpy as np
import pytest

import orvane
from conftest import filled, same_bits

NAN = math.nan
ALPHAS = [1.0, -1.0, 2.5, NAN]
BETAS = [0.0, -0.0, 1.5, NAN]
SHAPES = [(0, 3), (3, 0), (1, 1), (3, 2), (5, 7), (40, 33)]


def each_layout(test):
    """Runs test over SHAPES, both storage orders and both forms."""
    for mark in (pytest.mark.parametrize("shape", SHAPES),
                 pytest.mark.parametrize("order", "FC"),
                 pytest.mark.parametrize("transpose", [False, True])):
        test = mark(test)
    return test


def p(a):
    return a.ctypes.data


@pytest.mark.parametrize("n", [0, 1, 2, 7, 33, 1000])
@pytest.mark.parametrize("alpha", ALPHAS)
def test_vector_routines(raw, n, alpha):
    x, y = filled(n, n), filled(n, n + 1)
    want = np.empty(n)
    raw.VCpy(alpha, p(x), p(want), n)
    assert same_bits(orvane.vcpy(x, alpha), want)
    want = y.copy()
    raw.VSum(alpha, p(x), n, p(want))
    assert same_bits(orvane.vsum(x, y, alpha), want)
    for ours, theirs in ((orvane.vsin, raw.VSin), (orvane.vcos, raw.VCos)):
        want = np.empty(n)
        theirs(p(x), n, p(want))
        assert same_bits(ours(x), want)
    assert same_bits(orvane.vprod(x, y), raw.VProd(p(x), p(y), n))
    assert same_bits(orvane.vnorm1(x), raw.VNorm1(p(x), n))
    if n:
        assert same_bits(orvane.vnormmax(x), raw.VNormMax(p(x), n))
    want = np.empty(n)
    raw.VIni(p(want), n, -1.5, alpha)
    assert same_bits(orvane.vini(n, -1.5, alpha), want)
    b = filled(5, 7)
    want = np.empty((n, 5), order="F")
    raw.VProdT(alpha, p(x), n, p(b), 5, p(want))
    assert same_bits(orvane.vprodt(x, b, alpha), want)


def test_in_place_forms_match_direct_calls(raw):
    x = filled(50, 3)
    want = x.copy()
    raw.VSin(p(want), 50, p(want))
    got = x.copy()
    assert orvane.vsin(got, out=got) is got and same_bits(got, want)
    y = filled(50, 4)
    want = y.copy()
    raw.VSum(-1.0, p(x), 50, p(want))
    got = y.copy()
    orvane.vsum(x, got, -1.0, out=got)
    assert same_bits(got, want)
    a, b = x.copy(), y.copy()
    assert orvane.vswap(a, b) is None
    assert same_bits(a, y) and same_bits(b, x)


def test_polyval_and_polyfit(raw):
    t = np.linspace(-2, 3, 41)
    v = np.cos(t) + t**3
    for degree in range(0, 6):
        for n in (degree + 1, 41):  # interpolation, least squares
            want = np.empty(degree + 1)
            raw.LPolyFit(p(t), p(v), n, p(want), degree)
            assert same_bits(orvane.polyfit(t[:n], v[:n], degree), want)
    coef = np.array([0.0, NAN, -2.0, 1.25, 3.0])
    tt = np.array([-np.inf, -1.0, -0.0, 0.5, 7.0, np.inf, NAN])
    want = np.empty(7)
    raw.VPolyVal(p(coef), 4, p(tt), 7, p(want))
    assert same_bits(orvane.polyval(coef, tt), want)
    got = tt.copy()
    orvane.polyval(coef, got, out=got)
    assert same_bits(got, want)


def test_mini(raw):
    d = filled(9, 1)
    for rows, cols in [(0, 4), (4, 0), (1, 4), (3, 3), (3, 2), (2, 5), (4, 9)]:
        want = np.full((rows, cols), 7.0, order="F")
        raw.MIni(p(want), rows, cols, p(d))
        assert same_bits(orvane.mini(d, rows, cols), want)
    assert same_bits(orvane.mini([1.0, 2.0, 3.0]), np.diag([1.0, 2.0, 3.0]))


@each_layout
def test_copies_and_sums(raw, shape, order, transpose):
    r, c = shape
    flag = b"T" if transpose else b"N"
    a = filled(shape, r * 7 + c, order)
    f = np.asfortranarray(a)
    dshape = (c, r) if transpose else (r, c)
    b = filled(dshape, 99, order)
    for alpha in ALPHAS:
        want = np.empty(dshape, order="F")
        raw.MCpy(flag, alpha, p(f), r, c, p(want))
        got = orvane.mcpy(a, alpha, transpose)
        assert same_bits(got, want)
        assert got.flags[order + "_CONTIGUOUS"]
        want = np.asfortranarray(b).copy(order="F")
        raw.MSum(flag, alpha, p(f), r, c, p(want))
        assert same_bits(orvane.msum(a, b, alpha, transpose), want)
        # Into a destination of the other order.
        other = np.empty(dshape, order="C" if order == "F" else "F")
        orvane.msum(a, b, alpha, transpose, out=other)
        assert same_bits(other, want)


def same_values(a, b):
    """Equal bits wherever a is not NaN, and NaN where a is NaN: a NaN's
    payload depends on the order of the factors that made it."""
    a, b = np.asarray(a), np.asarray(b)
    nan = np.isnan(a)
    return (a.shape == b.shape and np.array_equal(nan, np.isnan(b))
            and same_bits(a[~nan], b[~nan]))


@each_layout
def test_products(raw, shape, order, transpose):
    # A row-major A is the library's column-major A^T, taken by the other
    # form: the direct call is that form on the same memory.  Against the
    # stated form on a column-major copy every value agrees, but a NaN's
    # payload may come from the other factor.
    r, c = shape
    flag = b"T" if transpose else b"N"
    a = filled(shape, r * 5 + c, order)
    f = np.asfortranarray(a)
    # One row or column is both orders, and the package takes it as
    # column-major.
    if a.flags.f_contiguous:
        direct, dims = flag, (r, c)
    else:
        direct, dims = (b"N" if transpose else b"T"), (c, r)
    n_in, n_out = (r, c) if transpose else (c, r)
    x = filled(n_in, 3)
    y = filled(n_out, 4)
    bmat = filled((n_in, 6), 5, order)
    bf = np.asfortranarray(bmat)
    cmat = filled((n_out, 6), 6)
    for alpha in (1.0, -0.5, NAN):
        for beta in BETAS:
            want = y.copy()
            raw.MVMul(direct, alpha, p(a), *dims, p(x), beta, p(want))
            got = orvane.mvmul(a, x, alpha, beta, y, transpose)
            assert same_bits(got, want)
            stated = y.copy()
            raw.MVMul(flag, alpha, p(f), r, c, p(x), beta, p(stated))
            assert same_values(got, stated)

            want = np.array(cmat, order="F")
            raw.MMMul(direct, alpha, p(a), *dims, p(bf), 6, beta, p(want))
            got = orvane.mmmul(a, bmat, alpha, beta, cmat, transpose)
            assert same_bits(got, want)
            stated = np.array(cmat, order="F")
            raw.MMMul(flag, alpha, p(f), r, c, p(bf), 6, beta, p(stated))
            assert same_values(got, stated)
            # Accumulating into out itself.
            into = np.array(cmat, order="F")
            orvane.mmmul(a, bmat, alpha, beta, transpose=transpose, out=into)
            assert same_bits(into, want)


def test_a_transposed_times_itself(raw):
    for order in "FC":
        a = filled((9, 4), 2, order, specials=False)
        f = np.asfortranarray(a)
        want = np.empty((4, 4), order="F")
        raw.MMMul(b"T", 1.0, p(f), 9, 4, p(f), 4, 0.0, p(want))
        assert same_bits(orvane.mmmul(a, a, transpose=True), want)


@pytest.mark.parametrize("order", "FC")
@pytest.mark.parametrize("transpose", [False, True])
def test_block_copies_inside_larger_matrices(raw, order, transpose):
    flag = b"T" if transpose else b"N"
    parent = filled((9, 8), 1, order)
    src = parent[2:6, 1:4]  # a 4 x 3 block
    dest_parent = np.full((10, 10), 7.0, order=order)
    dest = dest_parent[1:4, 3:7] if transpose else dest_parent[1:5, 3:6]
    # The direct call on column-major copies of the same parents.
    pf = np.asfortranarray(parent)
    want_parent = np.full((10, 10), 7.0, order="F")
    want = want_parent[1:4, 3:7] if transpose else want_parent[1:5, 3:6]
    raw.MCpyBlock(flag, 2.5, p(pf[2:6, 1:4]), 9, 4, 3, p(want), 10)
    assert orvane.mcpyblock(src, dest, 2.5, transpose) is dest
    assert same_bits(dest_parent, want_parent)  # the rest of the parent untouched


@pytest.mark.parametrize("n", [1, 2, 5, 31, 32, 33, 70])
@pytest.mark.parametrize("order", "FC")
@pytest.mark.parametrize("transpose", [False, True])
def test_solve(raw, n, order, transpose):
    a = filled((n, n), n, order, specials=False) + n * np.eye(n)
    a = np.array(a, order=order)
    b = filled(n, n + 1, specials=False)
    want = b.copy()
    f = np.asfortranarray(a)
    raw.LSolve(b"T" if transpose else b"N", p(f), n, p(want))
    assert same_bits(orvane.solve(a, b, transpose), want)
    x = b.copy()
    assert orvane.solve(a, x, transpose, out=x) is x and same_bits(x, want)
    # The system asked for, not its transpose.
    system = a.T if transpose else a
    assert np.allclose(system @ want, b, rtol=1e-9, atol=1e-9 * np.abs(b).max())


def test_flag_strings_are_the_library_s(raw):
    a = filled((3, 4), 8)
    for words, transposed in (("n", False), ("no", False), ("t", True), ("Transpose", True)):
        assert same_bits(orvane.mcpy(a, 1.0, words), orvane.mcpy(a, 1.0, transposed))
