"""Orvane's 19 routines on numpy arrays.

Matrices are 2-D arrays indexed A[row, column] whatever their memory order:
a column-major (Fortran-ordered) array is passed as it is; a row-major one
is passed through the routine's transposed form where the routine has one
for that operand, and otherwise copied (an exact copy) into the order the
call needs.  Results are new arrays unless out= names the destination.  A
request the library refuses raises an OrvaneError (a ValueError) whose text
is the library's notice.  See python/README.md.
"""
import math
import warnings
from typing import NamedTuple

import numpy as np

from ._arrays import (destination, dim, flag, in_order, matrix, order_of,
                      overwrites, ptr, swap_flag, two_d, vector)
from ._errors import (ConditioningWarning, DegreeError, DimensionError,
                      FlagError, OrvaneError, SameArrayError, SingularError,
                      WorkMemoryError)
from ._lib import LIB as library
from ._lib import PATH as library_path
from ._lib import call

__all__ = [
    "mini", "mcpy", "mcpyblock", "msum", "mvmul", "mmmul", "solve", "polyfit",
    "vcpy", "vswap", "vprod", "vprodt", "vnorm1", "vnormmax", "polyval",
    "vini", "vsin", "vcos", "vsum", "MappedPolynomial",
    "OrvaneError", "FlagError", "SameArrayError", "DegreeError",
    "DimensionError", "SingularError", "WorkMemoryError", "ConditioningWarning",
    "library", "library_path",
]

# ---- vectors ---------------------------------------------------------------


def vini(n, first, last, out=None):
    """n evenly spaced values from first towards last (last never stored)."""
    n = dim(n, "n")
    y = destination(out, (n,))
    call("VIni", ptr(y), n, first, last)
    return y


def vcpy(x, alpha=1.0, out=None):
    """alpha * x; alpha 1.0 (or NaN) copies the bytes, -1.0 flips the sign."""
    x = vector(x, "x")
    y = destination(out, x.shape)
    call("VCpy", alpha, ptr(x), ptr(y), x.shape[0])
    return y


def vswap(x, y):
    """Exchanges the contents of the float64 arrays x and y in place."""
    x = destination(x, np.shape(x), "x")
    y = destination(y, x.shape, "y")
    if x.ndim != 1:
        raise ValueError(f"x: expected a 1-D array, not shape {x.shape}")
    call("VSwap", ptr(x), ptr(y), dim(x.shape[0], "len(x)"))


def vsum(x, y, alpha=1.0, out=None):
    """y + alpha * x (out=y updates y in place)."""
    x = vector(x, "x")
    y = vector(y, "y", x.shape[0])
    z = destination(out, x.shape)
    if ptr(z) != ptr(y):
        np.copyto(z, y)
    call("VSum", alpha, ptr(x), x.shape[0], ptr(z))
    return z


def vsin(x, out=None):
    """Element-wise sine (radians); out may be x."""
    x = vector(x, "x")
    y = destination(out, x.shape)
    call("VSin", ptr(x), x.shape[0], ptr(y))
    return y


def vcos(x, out=None):
    """Element-wise cosine (radians); out may be x."""
    x = vector(x, "x")
    y = destination(out, x.shape)
    call("VCos", ptr(x), x.shape[0], ptr(y))
    return y


def vprod(x, y):
    """The dot product, summed from 0.0 in ascending order."""
    x = vector(x, "x")
    y = vector(y, "y", x.shape[0])
    return call("VProd", ptr(x), ptr(y), x.shape[0])


def vnorm1(x):
    """The signed sum of the elements (no absolute values)."""
    x = vector(x, "x")
    return call("VNorm1", ptr(x), x.shape[0])


def vnormmax(x):
    """The signed maximum (NaN for an empty x)."""
    x = vector(x, "x")
    return call("VNormMax", ptr(x), x.shape[0])


def vprodt(a, b, alpha=1.0, out=None):
    """The outer product alpha * a b^T, a column-major len(a) x len(b)."""
    a = vector(a, "a")
    b = vector(b, "b")
    m = destination(out, (a.shape[0], b.shape[0]), order="F")
    call("VProdT", alpha, ptr(a), a.shape[0], ptr(b), b.shape[0], ptr(m))
    return m


# ---- matrices --------------------------------------------------------------


def _mini_length(rows, cols):
    # The last element the stride rows + 1 reaches, and its column.
    if rows == 0 or cols == 0:
        return 0
    k = (rows * cols - 1) // (rows + 1)
    return k + k // rows + 1


def mini(d, rows=None, cols=None, out=None):
    """A rows x cols column-major matrix, zero but for the elements at
    storage indices k*(rows+1), which receive d[their column] (the diagonal
    when cols <= rows + 1).  rows defaults to len(d), cols to rows."""
    d = vector(d, "d")
    rows = dim(d.shape[0] if rows is None else rows, "rows")
    cols = dim(rows if cols is None else cols, "cols")
    need = _mini_length(rows, cols)
    if d.shape[0] < need:
        raise ValueError(f"d: a {rows} x {cols} matrix takes {need} entries, not {d.shape[0]}")
    m = destination(out, (rows, cols), order="F")
    call("MIni", ptr(m), rows, cols, ptr(d))
    return m


def _destination_order(out, source_order):
    if out.flags.f_contiguous and out.flags.c_contiguous:
        return source_order
    return order_of(out)


def mcpy(A, alpha=1.0, transpose=False, out=None):
    """alpha * A, or alpha * A^T; the result keeps A's memory order."""
    raw, t = flag(transpose)
    A, order = matrix(A, "A")
    r, c = A.shape
    shape = (c, r) if t else (r, c)
    if out is None:
        out = destination(None, shape, order=order)
    else:
        out = destination(out, shape)
        order = _destination_order(out, order)
        A = in_order(A, order)
    # A row-major pair is the column-major pair of the transposes, and the
    # copy is element by element: the same call with the dimensions exchanged.
    d1, d2 = (r, c) if order == "F" else (c, r)
    call("MCpy", raw, alpha, ptr(A), d1, d2, ptr(out))
    return out


def _block(a):
    """(order, leading dimension) of a 2-D view whose rows ('F') or
    columns ('C') are contiguous, or None."""
    if a.dtype != np.float64 or a.ndim != 2:
        return None
    r, c = a.shape
    s0, s1 = a.strides
    if (s0 == 8 or r <= 1) and (c <= 1 or (s1 > 0 and s1 % 8 == 0)):
        return "F", (s1 // 8 if c > 1 else max(r, 1))
    if (s1 == 8 or c <= 1) and (r <= 1 or (s0 > 0 and s0 % 8 == 0)):
        return "C", (s0 // 8 if r > 1 else max(c, 1))
    return None


def mcpyblock(src, dest, alpha=1.0, transpose=False):
    """Copies alpha * src (alpha * src^T) into the view dest in place, for
    instance a block of a larger matrix; elements of dest's parent outside
    the view stay as they were.  Returns dest."""
    raw, t = flag(transpose)
    src = two_d(src, "src")
    placed = _block(dest) if isinstance(dest, np.ndarray) else None
    if placed is None or not dest.flags.writeable:
        raise ValueError("dest: expected a writeable float64 2-D view with "
                         "contiguous columns or rows")
    order, ld_dest = placed
    shape = src.shape[::-1] if t else src.shape
    if dest.shape != shape:
        raise ValueError(f"dest: expected shape {shape}, not {dest.shape}")
    held = _block(src)
    if held is None or held[0] != order:
        src = in_order(src, order)
        held = _block(src)
    ld_src = held[1]
    r, c = src.shape if order == "F" else src.shape[::-1]
    dim(ld_src, "src stride")
    dim(ld_dest, "dest stride")
    call("MCpyBlock", raw, alpha, ptr(src), ld_src, r, c, ptr(dest), ld_dest)
    return dest


def msum(A, B, alpha=1.0, transpose=False, out=None):
    """B + alpha * A, or B + alpha * A^T (out=B updates B in place)."""
    raw, t = flag(transpose)
    A, order = matrix(A, "A")
    r, c = A.shape
    shape = (c, r) if t else (r, c)
    B, b_order = matrix(B, "B")
    if B.shape != shape:
        raise ValueError(f"B: expected shape {shape}, not {B.shape}")
    if out is None:
        out = np.array(B, order=b_order, copy=True)
    else:
        out = destination(out, shape)
        # A refused flag leaves out as it was.
        if t is not None and ptr(out) != ptr(B):
            np.copyto(out, B)
    order = _destination_order(out, order)
    A = in_order(A, order)
    d1, d2 = (r, c) if order == "F" else (c, r)
    call("MSum", raw, alpha, ptr(A), d1, d2, ptr(out))
    return out


def _accumulated(out, shape, prev, beta, sources, name):
    """The array the product writes: out itself, or (when the product
    accumulates into a previous value held elsewhere) a work copy that
    becomes the result."""
    if not overwrites(beta):
        if prev is None and out is None:
            raise ValueError(f"beta = {beta} accumulates: give {name} (or out) to add to")
        if prev is None:
            return destination(out, shape, order="F")
        prev = vector(prev, name, shape[0]) if len(shape) == 1 else matrix(prev, name)[0]
        if prev.shape != shape:
            raise ValueError(f"{name}: expected shape {shape}, not {prev.shape}")
        if out is not None:
            out = destination(out, shape, order="F")
            if ptr(out) == ptr(prev) or ptr(out) in sources:
                return out  # in place, or refused before anything is read
        return np.array(prev, order="F", copy=True)
    return destination(out, shape, order="F")


def _deliver(work, out):
    if out is None or work is out:
        return work
    np.copyto(out, work)
    return out


def mvmul(A, x, alpha=1.0, beta=0.0, y=None, transpose=False, out=None):
    """alpha * A x [+ beta * y], or with A^T.  A beta of 0.0, -0.0 or NaN
    overwrites without reading y; any other beta needs y, or out holding
    the previous values."""
    raw, t = flag(transpose)
    A, order = matrix(A, "A")
    r, c = A.shape
    n_in, n_out = (r, c) if t else (c, r)
    x = vector(x, "x", n_in)
    work = _accumulated(out, (n_out,), y, beta, (ptr(x),), "y")
    if order == "F":
        call("MVMul", raw, alpha, ptr(A), r, c, ptr(x), beta, ptr(work))
    else:
        call("MVMul", swap_flag(raw, t), alpha, ptr(A), c, r, ptr(x), beta, ptr(work))
    return _deliver(work, out)


def mmmul(A, B, alpha=1.0, beta=0.0, C=None, transpose=False, out=None):
    """alpha * A B [+ beta * C], or with A^T (only A is ever transposed).
    The result is column-major; beta as in mvmul."""
    raw, t = flag(transpose)
    A, order = matrix(A, "A")
    ar, ac = A.shape
    inner, rows = (ar, ac) if t else (ac, ar)
    B = np.asfortranarray(matrix(B, "B")[0])
    if B.shape[0] != inner:
        raise ValueError(f"B: expected {inner} rows, not {B.shape[0]}")
    bc = B.shape[1]
    work = _accumulated(out, (rows, bc), C, beta, (ptr(A), ptr(B)), "C")
    if order == "F":
        call("MMMul", raw, alpha, ptr(A), ar, ac, ptr(B), bc, beta, ptr(work))
    else:
        call("MMMul", swap_flag(raw, t), alpha, ptr(A), ac, ar, ptr(B), bc, beta,
             ptr(work))
    return _deliver(work, out)


# ---- solvers ---------------------------------------------------------------


def solve(A, b, transpose=False, out=None):
    """x with A x = b (A^T x = b for transpose=True), by the library's
    Gaussian elimination with column pivoting.  out=b solves in place."""
    raw, t = flag(transpose)
    A, order = matrix(A, "A")
    n = A.shape[0]
    if A.shape[1] != n:
        raise ValueError(f"A: expected a square matrix, not shape {A.shape}")
    b = vector(b, "b", n)
    if out is not None:
        out = destination(out, (n,))
    # A refusal leaves a destination as it was: unless b is solved in place,
    # the work is done in a copy.
    x = out if out is not None and ptr(out) == ptr(b) else b.copy()
    if order == "C":
        raw = swap_flag(raw, t)
    call("LSolve", raw, ptr(A), n, ptr(x))
    return _deliver(x, out)


class MappedPolynomial(NamedTuple):
    """A polynomial in s = (t - c) / h, coefficients highest degree first."""

    coef: np.ndarray
    c: float
    h: float

    def __call__(self, t, out=None):
        return polyval(self, t, out=out)


def _mapping(t):
    lo, hi = float(t.min()), float(t.max())
    c, h = (lo + hi) / 2, (hi - lo) / 2
    return c, (h if h > 0 and np.isfinite(h) else 1.0)


# How far the offset alone may multiply the condition number of the system
# solved (the normal matrix, or the matrix of powers when interpolating)
# before polyfit warns.
OFFSET_GROWTH_LIMIT = 1e10


def _offset_growth(t, degree, least_squares):
    # Powers of t on [c - h, c + h] are those of s on [-1, 1] scaled by up
    # to (|c| + h)^k: the offset |c|/h multiplies the condition number of
    # the matrix of powers by about (1 + |c|/h)^degree, and that of the
    # normal matrix by its square.
    if t.shape[0] == 0 or degree == 0:
        return 1.0
    c, h = _mapping(t)
    exponent = 2 * degree if least_squares else degree
    try:
        return (1 + abs(c) / h) ** exponent
    except OverflowError:
        return math.inf


def polyfit(t, v, degree, center=False, out=None):
    """The coefficients (highest degree first) of the degree `degree`
    polynomial through (least squares: closest to) the points (t, v).

    center=True fits in s = (t - c) / h, c the midpoint and h the half range
    of t, and returns a MappedPolynomial; polyval evaluates either kind.
    Without it a ConditioningWarning says when t's offset alone costs the
    system more than OFFSET_GROWTH_LIMIT in condition number."""
    degree = dim(degree, "degree")
    dim(degree + 1, "degree + 1")
    t = vector(t, "t")
    n = t.shape[0]
    v = vector(v, "v", n)
    coef = destination(out, (degree + 1,))
    if center:
        c, h = _mapping(t) if n else (0.0, 1.0)
        s = (t - c) / h
        call("LPolyFit", ptr(s), ptr(v), n, ptr(coef), degree)
        return MappedPolynomial(coef, c, h)
    growth = _offset_growth(t, degree, n > degree + 1)
    if growth > OFFSET_GROWTH_LIMIT:
        warnings.warn(
            f"the abscissae's offset multiplies the condition number of the "
            f"fit's system by about {growth:.1e}; polyfit(..., center=True) "
            f"fits in the centred variable", ConditioningWarning, stacklevel=2)
    call("LPolyFit", ptr(t), ptr(v), n, ptr(coef), degree)
    return coef


def polyval(p, t, out=None):
    """p evaluated at every t; p is a coefficient vector (highest degree
    first) or a MappedPolynomial.  out may be t, but not p."""
    if isinstance(p, MappedPolynomial):
        coef = vector(p.coef, "p.coef")
        t = (vector(t, "t") - p.c) / p.h
        y = t if out is None else destination(out, t.shape)
    else:
        coef = vector(p, "p")
        t = vector(t, "t")
        y = destination(out, t.shape)
    if coef.shape[0] == 0:
        raise ValueError("p: a polynomial needs at least one coefficient")
    if np.shares_memory(y, coef):
        raise ValueError("out: must not share memory with the coefficients")
    call("VPolyVal", ptr(coef), coef.shape[0] - 1, ptr(t), t.shape[0], ptr(y))
    return y
