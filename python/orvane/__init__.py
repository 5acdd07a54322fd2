"""Orvane's dense linear algebra on numpy arrays.

The 19 routines of the library run compiled inside this package (the same
sources, flags and kernels as ``liborvane.so``, so the same bits), with the
GIL released for their work.  ``polyfit``, ``polyval`` and ``solve`` follow
numpy's conventions; every other function is one routine on numpy arrays.
Matrices are 2-D arrays indexed ``A[row, column]`` whatever their memory
order.  A request the library refuses raises an :class:`OrvaneError` (a
``ValueError``) whose text is the library's notice, on the calling thread,
when the call returns; nothing is printed and no descriptor is touched.

``orvane.routines`` holds the routines as the C header declares them.
"""
from __future__ import annotations

from typing import Optional, Union

import numpy as np
from numpy.typing import ArrayLike

from . import _errors
from ._errors import (ConditioningWarning, DegreeError, DimensionError, FlagError, OrvaneError,
                      SameArrayError, SingularError, WorkMemoryError)

try:
    from . import _orvane
except ImportError:  # pragma: no cover - the source tree, with the extension in its build
    import pathlib as _pathlib
    _built = _pathlib.Path(__file__).resolve().parents[2] / "build" / "python" / "orvane"
    if not any(_built.glob("_orvane*.so")):
        raise ImportError("orvane: the extension orvane._orvane is not built: install the "
                          "package (pip install --no-build-isolation ./python), or build it "
                          "in the source tree (cmake -S . -B build -DORVANE_BUILD_PYTHON=ON "
                          "&& cmake --build build)") from None
    __path__.append(str(_built))
    from . import _orvane
    del _pathlib, _built

for _code, _text in _orvane.messages:
    _errors.BY_CODE[_code].text = _text
del _code, _text

routines = _orvane.routines
__version__: str = _orvane.version
#: How far the abscissae's offset alone may multiply the condition number of
#: the fit's system before :func:`polyfit` warns.
OFFSET_GROWTH_LIMIT: float = _orvane.OFFSET_GROWTH_LIMIT

Flag = Union[bool, str, bytes]

__all__ = [
    "polyfit", "polyval", "solve", "MappedPolynomial",
    "vini", "vcpy", "vswap", "vsum", "vsin", "vcos", "vprod", "vnorm1", "vnormmax", "vprodt",
    "mini", "mcpy", "mcpyblock", "msum", "mvmul", "mmmul",
    "OrvaneError", "FlagError", "SameArrayError", "DegreeError", "DimensionError",
    "SingularError", "WorkMemoryError", "ConditioningWarning", "OFFSET_GROWTH_LIMIT",
    "routines", "__version__",
]


def __dir__():
    return sorted(__all__)


# ---- polynomials -------------------------------------------------------------


class MappedPolynomial:
    """A polynomial in the mapped variable ``s = (t - c) / h``.

    :func:`polyfit` returns one for ``center=True``.  Evaluate it with
    :func:`polyval` or by calling it; numpy's functions that take plain
    coefficients (``numpy.polyval``) would evaluate it at t instead of s,
    so converting it to an array is refused: use :meth:`to_polynomial` for
    numpy's own mapped polynomial.

    Attributes
    ----------
    coef : ndarray
        The coefficients in s, highest degree first (``(deg + 1,)``, or
        ``(deg + 1, K)`` for K series).
    c, h : float
        The midpoint and half range of the abscissae; h is 1.0 when they
        are all equal.

    Examples
    --------
    >>> fit = polyfit([1990.0, 2000.0, 2010.0], [1.0, 3.0, 7.0], 2, center=True)
    >>> fit.c, fit.h
    (2000.0, 10.0)
    >>> fit(2020.0)
    13.0
    """

    __slots__ = ("coef", "c", "h")

    def __init__(self, coef: ArrayLike, c: float, h: float):
        self.coef = np.asarray(coef)
        self.c = float(c)
        self.h = float(h)

    def __call__(self, t: ArrayLike, out: Optional[np.ndarray] = None):
        return polyval(self, t, out=out)

    def __array__(self, *args, **kwargs):
        raise TypeError("a MappedPolynomial holds coefficients in s = (t - c) / h: evaluate it "
                        "with orvane.polyval or by calling it, or convert it with "
                        ".to_polynomial()")

    def __reduce__(self):
        return MappedPolynomial, (self.coef, self.c, self.h)

    def __repr__(self):
        return f"MappedPolynomial(coef={self.coef!r}, c={self.c!r}, h={self.h!r})"

    def __eq__(self, other):
        return (isinstance(other, MappedPolynomial) and self.c == other.c and self.h == other.h
                and np.array_equal(self.coef, other.coef))

    __hash__ = None

    def to_polynomial(self) -> np.polynomial.Polynomial:
        """The same polynomial as numpy's ``Polynomial`` with its domain
        ``[c - h, c + h]`` mapped onto the window ``[-1, 1]`` (one series
        only).  numpy evaluates it by its own arithmetic, so its values
        are close to, not bitwise those of, :func:`polyval`.

        Examples
        --------
        >>> fit = polyfit([0.0, 1.0, 2.0], [1.0, 3.0, 7.0], 2, center=True)
        >>> float(fit.to_polynomial()(3.0))
        13.0
        """
        if self.coef.ndim != 1:
            raise ValueError("to_polynomial: one series at a time (coef of shape (deg + 1,))")
        return np.polynomial.Polynomial(self.coef[::-1], domain=[self.c - self.h, self.c + self.h],
                                        window=[-1.0, 1.0])


def polyfit(x: ArrayLike, y: ArrayLike, deg: int, *, center: bool = False,
            out: Optional[np.ndarray] = None):
    """The least-squares (or interpolating) polynomial of degree `deg`.

    The library's ``LPolyFit``: interpolation when there are exactly
    ``deg + 1`` points, otherwise least squares through the normal
    equations.  For a 2-D `y` each column is a series of its own sharing
    the abscissae, and each column of the result is the library's fit of
    that series, bit for bit.

    Parameters
    ----------
    x : array_like, shape (M,)
        The abscissae.
    y : array_like, shape (M,) or (M, K)
        The ordinates: one series, or K series sharing `x`.
    deg : int
        The degree, an integer from 0 (``1.5``, ``'2'`` and ``True`` are
        refused).
    center : bool, optional
        Fit in ``s = (x - c) / h`` (c the midpoint, h the half range of `x`)
        and return a :class:`MappedPolynomial`; the offset of the abscissae
        then costs the normal equations nothing.
    out : ndarray, optional
        A float64 array of the result's shape to receive the coefficients.

    Returns
    -------
    ndarray, shape (deg + 1,) or (deg + 1, K), or MappedPolynomial
        The coefficients, highest degree first, as ``numpy.polyfit`` orders
        them.

    Raises
    ------
    DegreeError
        Fewer than ``deg + 1`` points.
    SingularError
        The library's elimination met an exact zero; also a
        ``numpy.linalg.LinAlgError``.

    Warns
    -----
    RankWarning
        numpy's, when the abscissae hold fewer than ``deg + 1`` distinct
        values: the data cannot determine the fit.
    ConditioningWarning
        Without `center`, when the abscissae's offset alone multiplies the
        condition number of the system by more than
        :data:`OFFSET_GROWTH_LIMIT`.

    Examples
    --------
    >>> polyfit([0.0, 1.0, 2.0], [1.0, 3.0, 7.0], 2)
    array([1., 1., 1.])
    >>> polyfit([0, 1, 2, 3], [[1, 0], [3, 1], [5, 2], [7, 3]], 1)
    array([[2., 1.],
           [1., 0.]])
    """
    result = _orvane.polyfit(x, y, deg, center, out)
    if center:
        return MappedPolynomial(*result)
    return result


def polyval(p: Union[ArrayLike, MappedPolynomial], x: ArrayLike,
            out: Optional[np.ndarray] = None):
    """The polynomial `p` evaluated at `x`.

    The library's ``VPolyVal``: the constant term, then each power from
    ``pow`` times its coefficient, highest degree first; zero (and NaN)
    coefficients are skipped, so ``0 * inf`` never arises.

    Parameters
    ----------
    p : array_like, shape (deg + 1,), or MappedPolynomial
        The coefficients, highest degree first, or a fit of
        ``polyfit(..., center=True)``, which is evaluated at
        ``(x - c) / h``.
    x : array_like
        A scalar or an array of any shape.
    out : ndarray, optional
        A float64 array of `x`'s shape; it may be `x` itself.

    Returns
    -------
    ndarray or numpy.float64
        The values, of `x`'s shape (a scalar for a scalar `x`).

    Examples
    --------
    >>> polyval([1.0, 1.0, 1.0], [[0.0, 1.0], [2.0, -1.0]])
    array([[1., 3.],
           [7., 1.]])
    >>> polyval([3.0, 0.0, 1.0], 2.0)
    13.0
    """
    if isinstance(p, MappedPolynomial):
        if p.coef.ndim != 1:
            raise ValueError("p: one series at a time (coef of shape (deg + 1,))")
        return _orvane.polyval(p.coef, x, p.c, p.h, out)
    return _orvane.polyval(p, x, None, None, out)


def solve(a: ArrayLike, b: ArrayLike, transpose: Flag = False,
          out: Optional[np.ndarray] = None) -> np.ndarray:
    """The solution of ``a @ x = b``, by the library's elimination.

    The library's ``LSolve`` (Gaussian elimination with column pivoting)
    for every system and every right-hand side: each solution is the
    routine's, bit for bit.  As ``numpy.linalg.solve``, `b` is a stack of
    vectors when it has one axis fewer than `a`, and otherwise a stack of
    ``(M, K)`` matrices; the stacks broadcast.

    Parameters
    ----------
    a : array_like, shape (..., M, M)
    b : array_like, shape (..., M) or (..., M, K)
    transpose : bool or str, optional
        Solve ``a.T @ x = b``.  A string is the library's own flag (its
        first character counts).
    out : ndarray, optional
        A float64 array of the result's shape; it may be `b`.

    Returns
    -------
    ndarray
        The solutions, of the broadcast shape.

    Raises
    ------
    SingularError
        Any system of the stack is singular (an exact zero in the
        elimination); also a ``numpy.linalg.LinAlgError``.  `out` is left
        as it was.
    FlagError
        A flag string the library does not take.

    Examples
    --------
    >>> solve([[1.0, 2.0], [3.0, 4.0]], [5.0, 6.0])
    array([-4. ,  4.5])
    >>> solve([[[2.0]], [[4.0]]], [[1.0], [1.0]])
    array([[0.5 ],
           [0.25]])
    """
    return _orvane.solve(a, b, transpose, out)


# ---- vectors -----------------------------------------------------------------


def vini(n: int, first: float, last: float, out: Optional[np.ndarray] = None) -> np.ndarray:
    """`n` evenly spaced values from `first` towards `last` (``VIni``).

    Element i is ``i * step + first`` with ``step = (last - first) / (n - 1)``;
    `last` itself is never stored.  Equal (or NaN) end points fill every
    element with `first`.

    Examples
    --------
    >>> vini(4, 0.0, 3.0)
    array([0., 1., 2., 3.])
    """
    return _orvane.vini(n, first, last, out)


def vcpy(x: ArrayLike, alpha: float = 1.0, out: Optional[np.ndarray] = None) -> np.ndarray:
    """``alpha * x`` (``VCpy``): 1.0 and NaN copy the bytes, -1.0 flips the
    sign, anything else multiplies.  `out` may be `x`.

    Examples
    --------
    >>> vcpy([1.0, -0.0], -1.0)
    array([-1.,  0.])
    """
    return _orvane.vcpy(x, alpha, out)


def vswap(x: np.ndarray, y: np.ndarray) -> None:
    """Exchanges the contents of the float64 vectors `x` and `y` in place
    (``VSwap``).

    Examples
    --------
    >>> x, y = np.array([1.0, 2.0]), np.array([3.0, 4.0])
    >>> vswap(x, y); x
    array([3., 4.])
    """
    _orvane.vswap(x, y)


def vsum(x: ArrayLike, y: ArrayLike, alpha: float = 1.0,
         out: Optional[np.ndarray] = None) -> np.ndarray:
    """``y + alpha * x`` (``VSum``); ``out=y`` updates `y` in place, and an
    `out` that is `x` receives the same values.

    Examples
    --------
    >>> vsum([1.0, 2.0, 3.0], [10.0, 20.0, 30.0])
    array([11., 22., 33.])
    """
    return _orvane.vsum(x, y, alpha, out)


def vsin(x: ArrayLike, out: Optional[np.ndarray] = None) -> np.ndarray:
    """The sine of every element (``VSin``, radians); `out` may be `x`.

    Examples
    --------
    >>> vsin([0.0])
    array([0.])
    """
    return _orvane.vsin(x, out)


def vcos(x: ArrayLike, out: Optional[np.ndarray] = None) -> np.ndarray:
    """The cosine of every element (``VCos``, radians); `out` may be `x`.

    Examples
    --------
    >>> vcos([0.0])
    array([1.])
    """
    return _orvane.vcos(x, out)


def vprod(x: ArrayLike, y: ArrayLike) -> float:
    """The dot product (``VProd``), summed from 0.0 in ascending order.

    Examples
    --------
    >>> vprod([1.0, 2.0], [3.0, 4.0])
    11.0
    """
    return _orvane.vprod(x, y)


def vnorm1(x: ArrayLike) -> float:
    """The signed sum of the elements (``VNorm1``; no absolute values).

    Examples
    --------
    >>> vnorm1([1.0, -3.0])
    -2.0
    """
    return _orvane.vnorm1(x)


def vnormmax(x: ArrayLike) -> float:
    """The signed largest element (``VNormMax``); a NaN is passed over
    unless it is last.

    Examples
    --------
    >>> vnormmax([1.0, -3.0])
    1.0
    """
    return _orvane.vnormmax(x)


def vprodt(a: ArrayLike, b: ArrayLike, alpha: float = 1.0,
           out: Optional[np.ndarray] = None) -> np.ndarray:
    """The outer product ``alpha * a b^T`` (``VProdT``), column-major.

    Examples
    --------
    >>> vprodt([1.0, 2.0], [3.0, 4.0, 5.0], 2.0)
    array([[ 6.,  8., 10.],
           [12., 16., 20.]])
    """
    return _orvane.vprodt(a, b, alpha, out)


# ---- matrices ----------------------------------------------------------------


def mini(d: ArrayLike, rows: Optional[int] = None, cols: Optional[int] = None,
         out: Optional[np.ndarray] = None) -> np.ndarray:
    """A `rows` x `cols` column-major matrix from `d` (``MIni``): zero but
    for the elements at storage indices ``k * (rows + 1)``, which receive
    ``d[their column]`` (the diagonal when ``cols <= rows + 1``).  `rows`
    defaults to ``len(d)``, `cols` to `rows`.

    Examples
    --------
    >>> mini([1.0, 2.0])
    array([[1., 0.],
           [0., 2.]])
    """
    return _orvane.mini(d, rows, cols, out)


def mcpy(A: ArrayLike, alpha: float = 1.0, transpose: Flag = False,
         out: Optional[np.ndarray] = None) -> np.ndarray:
    """``alpha * A`` or ``alpha * A.T`` (``MCpy``); a new result keeps `A`'s
    memory order.

    Raises
    ------
    SameArrayError
        `out` starts where `A` starts.
    FlagError
        A flag string the library does not take.

    Examples
    --------
    >>> mcpy([[1.0, 2.0], [3.0, 4.0]], 2.0, transpose=True)
    array([[2., 6.],
           [4., 8.]])
    """
    return _orvane.mcpy(A, alpha, transpose, out)


def mcpyblock(src: ArrayLike, dest: np.ndarray, alpha: float = 1.0,
              transpose: Flag = False) -> np.ndarray:
    """Writes ``alpha * src`` (or its transpose) into the view `dest`, for
    instance a block of a larger matrix (``MCpyBlock``); the rest of the
    parent stays as it was.  Returns `dest`.

    Examples
    --------
    >>> M = np.zeros((3, 3))
    >>> _ = mcpyblock([[1.0, 2.0]], M[1:2, 1:3]); M
    array([[0., 0., 0.],
           [0., 1., 2.],
           [0., 0., 0.]])
    """
    return _orvane.mcpyblock(src, dest, alpha, transpose)


def msum(A: ArrayLike, B: ArrayLike, alpha: float = 1.0, transpose: Flag = False,
         out: Optional[np.ndarray] = None) -> np.ndarray:
    """``B + alpha * A`` or ``B + alpha * A.T`` (``MSum``); ``out=B`` updates
    `B` in place, and an `out` that is `A` receives the same values.

    Examples
    --------
    >>> msum([[1.0, 2.0]], [[10.0, 20.0]], -1.0)
    array([[ 9., 18.]])
    """
    return _orvane.msum(A, B, alpha, transpose, out)


def mvmul(A: ArrayLike, x: ArrayLike, alpha: float = 1.0, beta: float = 0.0,
          y: Optional[ArrayLike] = None, transpose: Flag = False,
          out: Optional[np.ndarray] = None) -> np.ndarray:
    """``alpha * A @ x [+ beta * y]``, or with ``A.T`` (``MVMul``).  A `beta`
    of 0.0, -0.0 or NaN overwrites without reading `y`; any other needs `y`,
    or `out` holding the values to add to.

    Raises
    ------
    SameArrayError
        `out` starts where `x` starts.

    Examples
    --------
    >>> mvmul([[1.0, 3.0], [2.0, 4.0]], [1.0, 1.0])
    array([4., 6.])
    """
    return _orvane.mvmul(A, x, alpha, beta, y, transpose, out)


def mmmul(A: ArrayLike, B: ArrayLike, alpha: float = 1.0, beta: float = 0.0,
          C: Optional[ArrayLike] = None, transpose: Flag = False,
          out: Optional[np.ndarray] = None) -> np.ndarray:
    """``alpha * A @ B [+ beta * C]``, or with ``A.T`` (``MMMul``; only `A`
    is ever transposed).  The result is column-major; `beta` as in
    :func:`mvmul`.

    Raises
    ------
    SameArrayError
        `out` starts where `A` or `B` starts.

    Examples
    --------
    >>> mmmul([[1.0, 2.0], [3.0, 4.0]], [[1.0], [1.0]])
    array([[3.],
           [7.]])
    """
    return _orvane.mmmul(A, B, alpha, beta, C, transpose, out)


