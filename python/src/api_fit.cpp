// solve, polyfit and polyval on numpy's terms: stacks of systems, several
// series sharing their abscissae, abscissae of any shape.  Every solution
// and every fitted column is the library's own result for that system or
// series, bit for bit.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ORVANE.h"
#include "api.h"
#include "reference/solve.h"

namespace orvane_py {
namespace {

double *data_of(const Ref &a) { return static_cast<double *>(PyArray_DATA(a.array())); }

PyObject *shape_of(PyObject *a) { return PyObject_GetAttrString(a, "shape"); }

// The row-major view of a flag: the routine's other form reads the same
// memory as the stated form on a column-major copy.
const char *swapped(const FlagArg &f) {
  if (f.transposed < 0) return f.text;
  return f.transposed ? "N" : "T";
}

// Visits every index of a stack of `nd` dimensions with the byte offsets
// into two broadcast operands.
struct Stack {
  int nd = 0;
  npy_intp dims[NPY_MAXDIMS] = {0};
  npy_intp a_strides[NPY_MAXDIMS] = {0};
  npy_intp b_strides[NPY_MAXDIMS] = {0};
  npy_intp size() const {
    npy_intp s = 1;
    for (int i = 0; i < nd; ++i) s *= dims[i];
    return s;
  }
};

// numpy's broadcasting of the leading dimensions of a and b.
bool broadcast(PyArrayObject *a, int a_nd, PyArrayObject *b, int b_nd, Stack *s) {
  s->nd = std::max(a_nd, b_nd);
  for (int i = 0; i < s->nd; ++i) {
    const int ai = i - (s->nd - a_nd), bi = i - (s->nd - b_nd);
    const npy_intp ad = ai >= 0 ? PyArray_DIM(a, ai) : 1, bd = bi >= 0 ? PyArray_DIM(b, bi) : 1;
    if (ad != bd && ad != 1 && bd != 1) {
      PyErr_SetString(PyExc_ValueError,
                      "a and b: the stacks of systems and of right-hand sides do not broadcast");
      return false;
    }
    s->dims[i] = ad == 1 ? bd : ad;
    s->a_strides[i] = ad == 1 ? 0 : PyArray_STRIDE(a, ai);
    s->b_strides[i] = bd == 1 ? 0 : PyArray_STRIDE(b, bi);
  }
  return true;
}

}  // namespace

PyObject *api_solve(PyObject *, PyObject *const *args, Py_ssize_t nargs) {
  if (!arity("solve", nargs, 4)) return nullptr;
  FlagArg flag;
  if (!flag_arg(args[2], &flag)) return nullptr;
  Ref a0 = as_array(args[0], "a");
  Ref b0 = a0 ? as_array(args[1], "b") : Ref();
  if (!b0) return nullptr;
  const int a_nd = PyArray_NDIM(a0.array()), b_nd = PyArray_NDIM(b0.array());
  if (a_nd < 2 || PyArray_DIM(a0.array(), a_nd - 1) != PyArray_DIM(a0.array(), a_nd - 2)) {
    Ref shape(shape_of(a0.get()));
    PyErr_Format(PyExc_ValueError, "a: expected square matrices in its last two axes, not shape %S",
                 shape.get());
    return nullptr;
  }
  const npy_intp m = PyArray_DIM(a0.array(), a_nd - 1);
  if (!check_dimension(m, "a.shape[-1]")) return nullptr;
  // As numpy.linalg.solve: b is a stack of vectors when it has one axis
  // fewer than a, and a stack of (M, K) matrices otherwise.
  const bool vectors = b_nd == a_nd - 1;
  if (vectors ? b_nd < 1 : b_nd < 2) {
    PyErr_SetString(PyExc_ValueError, "b: expected shape (..., M) or (..., M, K)");
    return nullptr;
  }
  const int row_axis = vectors ? b_nd - 1 : b_nd - 2;
  if (PyArray_DIM(b0.array(), row_axis) != m) {
    Ref shape(shape_of(b0.get()));
    PyErr_Format(PyExc_ValueError, "b: expected %zd rows for a's %zd x %zd systems, not shape %S",
                 static_cast<Py_ssize_t>(m), static_cast<Py_ssize_t>(m),
                 static_cast<Py_ssize_t>(m), shape.get());
    return nullptr;
  }
  const npy_intp k_count = vectors ? 1 : PyArray_DIM(b0.array(), b_nd - 1);
  Stack stack;
  if (!broadcast(a0.array(), a_nd - 2, b0.array(), row_axis, &stack)) return nullptr;
  npy_intp shape[NPY_MAXDIMS];
  int nd = stack.nd;
  std::copy(stack.dims, stack.dims + nd, shape);
  shape[nd++] = m;
  if (!vectors) shape[nd++] = k_count;
  Ref out;
  if (args[3] != Py_None && !(out = destination(args[3], nd, shape, 0, "out"))) return nullptr;

  // A single column-major matrix is passed as it is; every other a as
  // row-major matrices (a copy only when it is neither).
  const bool column_major = a_nd == 2 && PyArray_IS_F_CONTIGUOUS(a0.array());
  Ref a = as_float64(a0.array(), "a",
                     column_major ? NPY_ARRAY_F_CONTIGUOUS : NPY_ARRAY_C_CONTIGUOUS);
  Ref b = a ? as_float64(b0.array(), "b", 0) : Ref();
  if (!b) return nullptr;
  if (!broadcast(a.array(), a_nd - 2, b.array(), row_axis, &stack)) return nullptr;
  const char *routine_flag = column_major ? flag.text : swapped(flag);
  Ref result(PyArray_EMPTY(nd, shape, NPY_DOUBLE, 0));
  const npy_intp column[] = {m};
  Ref scratch(PyArray_EMPTY(1, const_cast<npy_intp *>(column), NPY_DOUBLE, 0));
  if (!result || !scratch) return nullptr;

  const npy_intp systems = stack.size();
  const npy_intp b_row = PyArray_STRIDE(b.array(), row_axis);
  const npy_intp b_col = vectors ? 0 : PyArray_STRIDE(b.array(), b_nd - 1);
  const char *a_base = PyArray_BYTES(a.array());
  const char *b_base = PyArray_BYTES(b.array());
  double *res = data_of(result);
  double *x = data_of(scratch);
  const std::int32_t wdim = static_cast<std::int32_t>(m);
  {
    Unlocked u(double(systems) * k_count * (double(m) * m + double(m) * m * m / 3));
    npy_intp index[NPY_MAXDIMS] = {0};
    for (npy_intp s = 0; s < systems && !notice_shown(); ++s) {
      npy_intp a_off = 0, b_off = 0;
      for (int i = 0; i < stack.nd; ++i) {
        a_off += index[i] * stack.a_strides[i];
        b_off += index[i] * stack.b_strides[i];
      }
      const double *matrix = reinterpret_cast<const double *>(a_base + a_off);
      for (npy_intp k = 0; k < k_count && !notice_shown(); ++k) {
        const char *rhs = b_base + b_off + k * b_col;
        for (npy_intp i = 0; i < m; ++i) std::memcpy(&x[i], rhs + i * b_row, sizeof(double));
        LSolve(routine_flag, matrix, wdim, x);
        double *to = res + s * m * k_count + k;
        for (npy_intp i = 0; i < m; ++i) std::memcpy(&to[i * k_count], &x[i], sizeof(double));
      }
      for (int i = stack.nd - 1; i >= 0; --i) {
        if (++index[i] < stack.dims[i]) break;
        index[i] = 0;
      }
    }
  }
  if (raise_notice()) return nullptr;
  if (!out) return result.release();
  if (!copy_into(out.array(), result.array())) return nullptr;
  return out.release();
}

// ---- polyfit ---------------------------------------------------------------

// How far the abscissae's offset alone may multiply the condition number of
// the system solved (the normal matrix, or the matrix of powers when
// interpolating) before polyfit warns.
constexpr double kOffsetGrowthLimit = 1e10;

namespace {

// The midpoint c and half range h of the abscissae, NaNs left out (h is 1
// when they are all equal or none is a number).  Halved before they are
// added, so that neither overflows at the ends of the double range.
void mapping(const double *t, npy_intp n, double *c, double *h) {
  double lo = INFINITY, hi = -INFINITY;
  for (npy_intp i = 0; i < n; ++i) {
    if (t[i] < lo) lo = t[i];
    if (t[i] > hi) hi = t[i];
  }
  if (!(lo <= hi)) {
    *c = 0.0;
    *h = 1.0;
    return;
  }
  *c = lo / 2 + hi / 2;
  *h = hi / 2 - lo / 2;
  if (!(*h > 0.0) || !std::isfinite(*h)) *h = 1.0;
  if (!std::isfinite(*c)) *c = 0.0;
}

// Whether the abscissae hold at least `need` distinct numbers (NaNs do not
// count: they determine nothing).  Stops as soon as they do.
bool enough_distinct(const double *t, npy_intp n, npy_intp need, npy_intp *found) {
  if (need <= 64) {
    double seen[64];
    npy_intp count = 0;
    for (npy_intp i = 0; i < n && count < need; ++i) {
      if (std::isnan(t[i])) continue;
      bool fresh = true;
      for (npy_intp j = 0; j < count && fresh; ++j) fresh = !(seen[j] == t[i]);
      if (fresh) seen[count++] = t[i];
    }
    *found = count;
    return count >= need;
  }
  std::vector<double> sorted;
  sorted.reserve(static_cast<std::size_t>(n));
  for (npy_intp i = 0; i < n; ++i)
    if (!std::isnan(t[i])) sorted.push_back(t[i]);
  std::sort(sorted.begin(), sorted.end());
  npy_intp count = 0;
  for (std::size_t i = 0; i < sorted.size(); ++i)
    if (i == 0 || !(sorted[i] == sorted[i - 1])) ++count;
  *found = count;
  return count >= need;
}

// A column-major or row-major (n x k or m x k) matrix: element (i, j) at
// data[i * row + j * col].
struct Layout {
  double *data;
  npy_intp row, col;
  double &at(npy_intp i, npy_intp j) const { return data[i * row + j * col]; }
};

// The library's fit of every column of y (n x k) into r (m x k), abscissae
// t.  Column 0 is LPolyFit's own call, which also makes any refusal.  The
// others share its matrix of powers and, for least squares, its normal
// matrix, formed once through MMMul("T") exactly as each fit forms it.
// Their right-hand sides are the dot products of the columns of powers
// with the series, summed in ascending order from 0.0 as MVMul("T") sums
// them: for a column-major y through MMMul("T"), for a row-major y (which
// the library reads as y^T) through MMMul("N") on y^T, into r read as r^T
// (an interpolation's are the ordinates themselves).  Each is then solved
// by the library's elimination, as LSolve solves it, on a fresh copy of
// the shared matrix.  `work` holds n * m + 2 * m * m + 4 * m + n doubles
// and `order` m integers.
void fit_columns(const double *t, Layout y, npy_intp n, npy_intp k, std::int32_t degree,
                 Layout r, double *work, std::int32_t *order) {
  const npy_intp m = npy_intp{degree} + 1;
  const std::int32_t wn = static_cast<std::int32_t>(n), wm = static_cast<std::int32_t>(m);
  double *powers = work, *normal = powers + n * m, *w = normal + m * m, *b = w + m * m,
         *u = b + m, *x = u + m, *first_fit = x + m, *series = first_fit + m;
  for (npy_intp i = 0; i < n; ++i) series[i] = y.at(i, 0);
  LPolyFit(t, series, wn, first_fit, degree);
  if (notice_shown()) return;
  if (k == 1) {
    for (npy_intp i = 0; i < m; ++i) r.at(i, 0) = first_fit[i];
    return;
  }
  orvane::polyfit_powers_plain(t, n, degree, powers);
  const double *system = powers;
  if (n == m) {
    for (npy_intp j = 1; j < k; ++j)
      for (npy_intp i = 0; i < m; ++i) r.at(i, j) = y.at(i, j);
  } else {
    MMMul("T", 1.0, powers, wn, wm, powers, wm, 0.0, normal);
    system = normal;
    if (y.col == 1) {
      // Row-major: k is one 32-bit dimension (checked by the caller).
      MMMul("N", 1.0, y.data, static_cast<std::int32_t>(k), wn, powers, wm, 0.0, r.data);
    } else {
      for (npy_intp first = 1; first < k; first += kMaxDimension) {
        const npy_intp cols = std::min<npy_intp>(kMaxDimension, k - first);
        MMMul("T", 1.0, powers, wn, wm, &y.at(0, first), static_cast<std::int32_t>(cols), 0.0,
              &r.at(0, first));
      }
    }
  }
  const std::size_t matrix_bytes = sizeof(double) * static_cast<std::size_t>(m * m);
  for (npy_intp j = 1; j < k; ++j) {
    std::memcpy(w, system, matrix_bytes);
    for (npy_intp i = 0; i < m; ++i) b[i] = r.at(i, j);
    if (!orvane::lsolve_plain(w, m, order, b, u, x)) {
      // Column 0 solved the same system: the library shows the notice.
      LSolve("N", system, wm, b);
      return;
    }
    for (npy_intp i = 0; i < m; ++i) r.at(i, j) = x[i];
  }
  for (npy_intp i = 0; i < m; ++i) r.at(i, 0) = first_fit[i];
}

}  // namespace

PyObject *api_polyfit(PyObject *, PyObject *const *args, Py_ssize_t nargs) {
  if (!arity("polyfit", nargs, 5)) return nullptr;
  Ref x0 = as_array(args[0], "x");
  Ref y0 = x0 ? as_array(args[1], "y") : Ref();
  if (!y0) return nullptr;
  if (PyArray_NDIM(x0.array()) != 1) {
    Ref shape(shape_of(x0.get()));
    PyErr_Format(PyExc_ValueError, "x: expected a 1-D array, not shape %S", shape.get());
    return nullptr;
  }
  const npy_intp n = PyArray_DIM(x0.array(), 0);
  if (!check_dimension(n, "len(x)")) return nullptr;
  const int y_nd = PyArray_NDIM(y0.array());
  if (y_nd != 1 && y_nd != 2) {
    Ref shape(shape_of(y0.get()));
    PyErr_Format(PyExc_ValueError, "y: expected shape (M,) or (M, K), not %S", shape.get());
    return nullptr;
  }
  if (PyArray_DIM(y0.array(), 0) != n) {
    PyErr_Format(PyExc_ValueError, "y: expected %zd rows, one per abscissa, not %zd",
                 static_cast<Py_ssize_t>(n), static_cast<Py_ssize_t>(PyArray_DIM(y0.array(), 0)));
    return nullptr;
  }
  std::int32_t degree;
  if (!integer_arg(args[2], "deg", kMaxDimension - 1, &degree)) return nullptr;
  const int center = PyObject_IsTrue(args[3]);
  if (center < 0) return nullptr;
  const npy_intp m = npy_intp{degree} + 1;
  const npy_intp k = y_nd == 2 ? PyArray_DIM(y0.array(), 1) : 1;
  const npy_intp shape[] = {m, k};
  Ref out;
  if (args[4] != Py_None && !(out = destination(args[4], y_nd, shape, 0, "out"))) return nullptr;

  Ref x = as_float64(x0.array(), "x", NPY_ARRAY_C_CONTIGUOUS);
  // Series stay row-major when they come so (numpy's default), and are
  // otherwise made column-major.
  const bool rows = y_nd == 2 && PyArray_IS_C_CONTIGUOUS(y0.array()) &&
                    PyArray_DIM(y0.array(), 1) <= kMaxDimension;
  Ref y = x ? as_float64(y0.array(), "y", rows ? NPY_ARRAY_C_CONTIGUOUS : NPY_ARRAY_F_CONTIGUOUS)
            : Ref();
  if (!y) return nullptr;
  const double *t = data_of(x);
  double c = 0.0, h = 1.0;
  Ref mapped;
  if (center) {
    mapping(t, n, &c, &h);
    const npy_intp dims[] = {n};
    mapped = Ref(PyArray_EMPTY(1, const_cast<npy_intp *>(dims), NPY_DOUBLE, 0));
    if (!mapped) return nullptr;
    double *s = data_of(mapped);
    for (npy_intp i = 0; i < n; ++i) s[i] = (t[i] - c) / h;
    t = s;
  } else if (n >= m && degree > 0) {
    // On [c - h, c + h] the powers t^k are those of s = (t - c) / h scaled
    // by up to (|c| + h)^k: the offset multiplies the condition number of
    // the matrix of powers by about (1 + |c|/h)^degree, and that of the
    // normal matrix by its square.
    double oc, oh;
    mapping(t, n, &oc, &oh);
    const double exponent = n > m ? 2.0 * degree : degree;
    const double growth = std::pow(1.0 + std::fabs(oc) / oh, exponent);
    if (growth > kOffsetGrowthLimit) {
      char text[200];
      std::snprintf(text, sizeof text,
                    "the abscissae's offset multiplies the condition number of the fit's system "
                    "by about %.1e; polyfit(..., center=True) fits in the centred variable",
                    growth);
      if (PyErr_WarnEx(classes.conditioning_warning, text, 1) < 0) return nullptr;
    }
  }
  npy_intp distinct = 0;
  if (n >= m && !enough_distinct(t, n, m, &distinct) &&
      PyErr_WarnFormat(classes.rank_warning, 1,
                       "the abscissae hold %zd distinct value%s, fewer than the %zd "
                       "coefficients of degree %d: the data cannot determine the fit",
                       static_cast<Py_ssize_t>(distinct), distinct == 1 ? "" : "s",
                       static_cast<Py_ssize_t>(m), degree) < 0)
    return nullptr;

  // The coefficients, one column per series, in the series' order.
  const npy_intp r_shape[] = {m, k};
  Ref r(PyArray_EMPTY(y_nd, const_cast<npy_intp *>(r_shape), NPY_DOUBLE, rows ? 0 : 1));
  const npy_intp work_dims[] = {y_nd == 2 ? n * m + 2 * m * m + 4 * m + n : 0},
                 order_dims[] = {y_nd == 2 ? m : 0};
  Ref work(PyArray_EMPTY(1, const_cast<npy_intp *>(work_dims), NPY_DOUBLE, 0));
  Ref order(PyArray_EMPTY(1, const_cast<npy_intp *>(order_dims), NPY_INT32, 0));
  if (!r || !work || !order) return nullptr;
  const std::int32_t wn = static_cast<std::int32_t>(n);
  if (y_nd == 1) {
    Unlocked u(double(n) * m);
    LPolyFit(t, data_of(y), wn, data_of(r), degree);
  } else if (k == 0) {
    // No series: the library still says whether the degree fits the data.
    Unlocked u(0.0);
    if (n < m) LPolyFit(t, t, wn, data_of(work), degree);
  } else {
    const Layout ys = rows ? Layout{data_of(y), k, 1} : Layout{data_of(y), 1, n};
    const Layout rs = rows ? Layout{data_of(r), k, 1} : Layout{data_of(r), 1, m};
    Unlocked u(double(n) * m * k);
    fit_columns(t, ys, n, k, degree, rs, data_of(work),
                static_cast<std::int32_t *>(PyArray_DATA(order.array())));
  }
  if (raise_notice()) return nullptr;

  Ref coef = y_nd == 1 || rows ? std::move(r) : Ref(PyArray_NewCopy(r.array(), NPY_CORDER));
  if (!coef) return nullptr;
  if (out) {
    if (!copy_into(out.array(), coef.array())) return nullptr;
    coef = std::move(out);
  }
  if (!center) return coef.release();
  return Py_BuildValue("(Ndd)", coef.release(), c, h);
}

PyObject *offset_growth_limit() { return PyFloat_FromDouble(kOffsetGrowthLimit); }

// ---- polyval ---------------------------------------------------------------

PyObject *api_polyval(PyObject *, PyObject *const *args, Py_ssize_t nargs) {
  if (!arity("polyval", nargs, 5)) return nullptr;
  Ref coef = vector_arg(args[0], "p");
  if (!coef) return nullptr;
  const npy_intp terms = PyArray_DIM(coef.array(), 0);
  if (terms == 0) {
    PyErr_SetString(PyExc_ValueError, "p: a polynomial needs at least one coefficient");
    return nullptr;
  }
  const bool mapped = args[2] != Py_None;
  double c = 0.0, h = 1.0;
  if (mapped && (!real_arg(args[2], "c", &c) || !real_arg(args[3], "h", &h))) return nullptr;
  Ref x0 = as_array(args[1], "x");
  if (!x0) return nullptr;
  const int nd = PyArray_NDIM(x0.array());
  Ref out;
  if (args[4] != Py_None &&
      !(out = destination(args[4], nd, PyArray_DIMS(x0.array()), 0, "out")))
    return nullptr;
  const bool fortran = out && PyArray_IS_F_CONTIGUOUS(out.array()) &&
                       !PyArray_IS_C_CONTIGUOUS(out.array());
  Ref t = as_float64(x0.array(), "x", fortran ? NPY_ARRAY_F_CONTIGUOUS : NPY_ARRAY_C_CONTIGUOUS);
  if (!t) return nullptr;
  // The values land in out directly when the routine's loop allows it: out
  // is the abscissae themselves or apart from them, and apart from the
  // coefficients, which are read again for every point.
  Ref work;
  if (out && !mapped && !may_overlap(out.array(), coef.array()) &&
      (same_elements(out.array(), t.array()) || !may_overlap(out.array(), t.array()))) {
    Py_INCREF(out.get());
    work = Ref(out.get());
  } else {
    work = Ref(PyArray_NewLikeArray(t.array(), NPY_KEEPORDER, nullptr, 0));
  }
  if (!work) return nullptr;
  const npy_intp count = PyArray_SIZE(t.array());
  const std::int32_t degree = static_cast<std::int32_t>(terms - 1);
  const double *p = data_of(coef);
  const double *abscissae = data_of(t);
  double *values = data_of(work);
  {
    Unlocked u(double(count) * terms);
    if (mapped) {
      for (npy_intp i = 0; i < count; ++i) values[i] = (abscissae[i] - c) / h;
      abscissae = values;
    }
    for (npy_intp first = 0; first < count; first += kMaxDimension) {
      const npy_intp piece = std::min<npy_intp>(kMaxDimension, count - first);
      VPolyVal(p, degree, abscissae + first, static_cast<std::int32_t>(piece), values + first);
    }
  }
  if (raise_notice()) return nullptr;
  if (out) {
    if (work.get() != out.get() && !copy_into(out.array(), work.array())) return nullptr;
    return out.release();
  }
  return PyArray_Return(reinterpret_cast<PyArrayObject *>(work.release()));
}

}  // namespace orvane_py
