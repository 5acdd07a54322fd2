"""Checking and converting the arrays handed to the library.

The library knows no lengths and reads whatever its dimensions address, so
every operand is checked here against the dimensions passed.  Inputs are
converted to float64 when that loses nothing; destinations are never
converted, since the result must land in the caller's array itself.
"""
import numpy as np

INT32_MAX = 2**31 - 1
_EXACT_INT = 2**53  # every integer up to this magnitude is a double exactly


def dim(n, what):
    """A dimension as the library's signed 32-bit integer."""
    n = int(n)
    if n < 0:
        raise ValueError(f"{what} = {n} is negative")
    if n > INT32_MAX:
        raise ValueError(f"{what} = {n} does not fit the library's 32-bit dimensions")
    return n


def _float64(a, name):
    a = np.asarray(a)
    dt = a.dtype
    if dt == np.float64:
        return a
    if dt.kind == "f" and dt.itemsize <= 8:  # narrower floats, other byte order
        return a.astype(np.float64)
    if dt.kind in "iu" and dt.itemsize <= 4:
        return a.astype(np.float64)
    if dt.kind in "iu" and dt.itemsize == 8:
        if a.size == 0 or (int(a.max()) <= _EXACT_INT and int(a.min()) >= -_EXACT_INT):
            return a.astype(np.float64)
        raise TypeError(f"{name}: {dt} values beyond 2**53 are not exact as float64")
    raise TypeError(f"{name}: expected float64 values, not {dt}")


def vector(a, name, length=None):
    """A contiguous 1-D float64 input."""
    a = _float64(a, name)
    if a.ndim != 1:
        raise ValueError(f"{name}: expected a 1-D array, not shape {a.shape}")
    if length is not None and a.shape[0] != length:
        raise ValueError(f"{name}: expected {length} elements, not {a.shape[0]}")
    dim(a.shape[0], f"len({name})")
    return np.ascontiguousarray(a)


def two_d(a, name):
    """A 2-D float64 input, in whatever layout it has."""
    a = _float64(a, name)
    if a.ndim != 2:
        raise ValueError(f"{name}: expected a 2-D array, not shape {a.shape}")
    dim(a.shape[0], f"{name}.shape[0]")
    dim(a.shape[1], f"{name}.shape[1]")
    return a


def matrix(a, name):
    """A 2-D float64 input and its storage order: 'F' (column-major, as the
    library reads it) or 'C' (row-major, which the library sees as the
    transpose).  Any other layout is copied to 'F'."""
    a = two_d(a, name)
    if a.flags.f_contiguous:
        return a, "F"
    if a.flags.c_contiguous:
        return a, "C"
    return np.asfortranarray(a), "F"


def in_order(a, order):
    """The 2-D input `a` stored in `order` (an exact copy when it is not)."""
    return np.asfortranarray(a) if order == "F" else np.ascontiguousarray(a)


def order_of(a):
    return "F" if a.flags.f_contiguous else "C"


def destination(out, shape, name="out", order=None):
    """`out` checked as the destination of `shape`, or a new array.  A 1-D
    destination must be contiguous; a 2-D one contiguous in `order`, or in
    either order when `order` is None."""
    if out is None:
        return np.empty(shape, order=order or "F")
    if not isinstance(out, np.ndarray) or out.dtype != np.float64:
        raise TypeError(f"{name}: expected a float64 numpy array")
    if out.shape != tuple(shape):
        raise ValueError(f"{name}: expected shape {tuple(shape)}, not {out.shape}")
    if not out.flags.writeable:
        raise ValueError(f"{name}: array is read-only")
    contiguous = {"F": out.flags.f_contiguous, "C": out.flags.c_contiguous,
                  None: out.flags.f_contiguous or out.flags.c_contiguous}[order]
    if not contiguous:
        what = {"F": "column-major (Fortran-ordered)", "C": "row-major",
                None: "contiguous"}[order]
        raise ValueError(f"{name}: expected a {what} array")
    return out


def flag(transpose):
    """The flag string and whether it transposes (None when the library
    will refuse it).  A bool picks 'T' or 'N'; a string is the library's
    own flag, passed as it stands."""
    if isinstance(transpose, (bool, np.bool_)):
        return (b"T", True) if transpose else (b"N", False)
    if isinstance(transpose, str):
        raw = transpose.encode("utf-8")
        first = raw[:1]
        return raw, {b"T": True, b"t": True, b"N": False, b"n": False}.get(first)
    raise TypeError("transpose: expected a bool or a flag string such as 'N' or 'T'")


def swap_flag(raw, transposed):
    """The flag that asks for the other form (for a row-major operand)."""
    if transposed is None:
        return raw
    return b"N" if transposed else b"T"


def ptr(a):
    return a.ctypes.data


def overwrites(beta):
    """The library's rule: a zero or NaN beta overwrites without reading."""
    return not (beta < 0.0 or beta > 0.0)
