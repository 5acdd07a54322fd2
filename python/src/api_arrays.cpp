// The vector and matrix functions of the package on numpy's terms (see
// python/orvane/__init__.py for their contracts): each checks and converts
// its operands, chooses where the routine writes, and calls it with the GIL
// released.
//
// A destination that shares memory with an operand gets what a copy of the
// operands would give: the routine writes it directly only where its loop
// order makes that exact (the same elements in an element-wise routine),
// and otherwise writes a scratch array that is copied in once the routine
// succeeded.  An `out` that starts where an operand starts is still passed
// as it is to the routines that refuse that (MCpy, MVMul, MMMul).
#include <cstdio>
#include <initializer_list>

#include "ORVANE.h"
#include "api.h"

namespace orvane_py {
namespace {

double *data_of(const Ref &a) { return static_cast<double *>(PyArray_DATA(a.array())); }
npy_intp length_of(const Ref &a) { return PyArray_DIM(a.array(), 0); }

// Whether an element-wise routine may write `dest` while reading `input`:
// the same elements, or none in common.
bool elementwise_safe(const Ref &dest, const Ref &input) {
  return same_elements(dest.array(), input.array()) || !may_overlap(dest.array(), input.array());
}

// The array the routine writes for `dest`: dest itself, or a scratch array
// of its layout when `direct` is false.
Ref work_array(const Ref &dest, bool direct) {
  if (direct) {
    Py_INCREF(dest.get());
    return Ref(dest.get());
  }
  return scratch_like(dest.array());
}

// Delivers `work` into `dest` when they differ; returns dest (new ref).
PyObject *deliver(Ref &work, Ref &dest) {
  if (work.get() != dest.get() && !copy_into(dest.array(), work.array())) return nullptr;
  return dest.release();
}

// A 2-D input without conversion, its dimensions checked.
Ref two_d(PyObject *obj, const char *name) {
  Ref a = as_array(obj, name);
  if (!a) return a;
  if (PyArray_NDIM(a.array()) != 2) {
    Ref shape(PyObject_GetAttrString(a.get(), "shape"));
    PyErr_Format(PyExc_ValueError, "%s: expected a 2-D array, not shape %S", name, shape.get());
    return Ref();
  }
  char what[64];
  std::snprintf(what, sizeof what, "%s.shape[0]", name);
  if (!check_dimension(PyArray_DIM(a.array(), 0), what)) return Ref();
  std::snprintf(what, sizeof what, "%s.shape[1]", name);
  if (!check_dimension(PyArray_DIM(a.array(), 1), what)) return Ref();
  return a;
}

// The storage order of a contiguous 2-D array, 'F' preferred.
char order_of(PyArrayObject *a) { return PyArray_IS_F_CONTIGUOUS(a) ? 'F' : 'C'; }

// A 2-D float64 matrix and its order: 'F' as the library reads it, 'C'
// (which the library sees as the transpose), any other layout copied to 'F'.
Ref matrix(Ref a, const char *name, char *order) {
  Ref m = as_float64(a.array(), name, 0);
  if (!m) return m;
  if (PyArray_IS_F_CONTIGUOUS(m.array())) {
    *order = 'F';
    return m;
  }
  if (PyArray_IS_C_CONTIGUOUS(m.array())) {
    *order = 'C';
    return m;
  }
  *order = 'F';
  return as_float64(m.array(), name, NPY_ARRAY_F_CONTIGUOUS);
}

// The matrix a stored in `order` (an exact copy when it is not).
Ref in_order(Ref a, char order, const char *name) {
  return as_float64(a.array(), name, order == 'F' ? NPY_ARRAY_F_CONTIGUOUS : NPY_ARRAY_C_CONTIGUOUS);
}

// For a destination contiguous both ways (one row or column) the source's
// order stands.
char destination_order(PyArrayObject *out, char source_order) {
  if (PyArray_IS_F_CONTIGUOUS(out) && PyArray_IS_C_CONTIGUOUS(out)) return source_order;
  return order_of(out);
}

// The flag of the other form, for a row-major operand.
const char *swapped(const FlagArg &f) {
  if (f.transposed < 0) return f.text;
  return f.transposed ? "N" : "T";
}

bool overwrites(double beta) { return !(beta < 0.0 || beta > 0.0); }

}  // namespace

// ---- vectors ---------------------------------------------------------------

PyObject *api_vini(PyObject *, PyObject *const *args, Py_ssize_t nargs) {
  if (!arity("vini", nargs, 4)) return nullptr;
  std::int32_t n;
  double first, last;
  if (!integer_arg(args[0], "n", kMaxDimension, &n) || !real_arg(args[1], "first", &first) ||
      !real_arg(args[2], "last", &last))
    return nullptr;
  const npy_intp shape[] = {n};
  Ref y = destination(args[3], 1, shape, 0, "out");
  if (!y) return nullptr;
  {
    Unlocked u(n);
    VIni(data_of(y), n, first, last);
  }
  return y.release();
}

PyObject *api_vcpy(PyObject *, PyObject *const *args, Py_ssize_t nargs) {
  if (!arity("vcpy", nargs, 3)) return nullptr;
  Ref x = vector_arg(args[0], "x");
  double alpha;
  if (!x || !real_arg(args[1], "alpha", &alpha)) return nullptr;
  const npy_intp shape[] = {length_of(x)};
  Ref y = destination(args[2], 1, shape, 0, "out");
  if (!y) return nullptr;
  Ref work = work_array(y, elementwise_safe(y, x));
  if (!work) return nullptr;
  {
    Unlocked u(shape[0]);
    VCpy(alpha, data_of(x), data_of(work), static_cast<std::int32_t>(shape[0]));
  }
  return deliver(work, y);
}

PyObject *api_vswap(PyObject *, PyObject *const *args, Py_ssize_t nargs) {
  if (!arity("vswap", nargs, 2)) return nullptr;
  Ref x0 = as_array(args[0], "x");
  if (!x0) return nullptr;
  if (PyArray_NDIM(x0.array()) != 1) {
    PyErr_SetString(PyExc_ValueError, "x: expected a 1-D array");
    return nullptr;
  }
  const npy_intp shape[] = {PyArray_DIM(x0.array(), 0)};
  if (!check_dimension(shape[0], "len(x)")) return nullptr;
  Ref x = destination(args[0], 1, shape, 0, "x");
  Ref y = x ? destination(args[1], 1, shape, 0, "y") : Ref();
  if (!y) return nullptr;
  if (!elementwise_safe(x, y)) {
    PyErr_SetString(PyExc_ValueError, "x and y overlap in part: nothing can be exchanged");
    return nullptr;
  }
  {
    Unlocked u(shape[0]);
    VSwap(data_of(x), data_of(y), static_cast<std::int32_t>(shape[0]));
  }
  Py_RETURN_NONE;
}

PyObject *api_vsum(PyObject *, PyObject *const *args, Py_ssize_t nargs) {
  if (!arity("vsum", nargs, 4)) return nullptr;
  Ref x = vector_arg(args[0], "x");
  Ref y = x ? vector_arg(args[1], "y", length_of(x)) : Ref();
  double alpha;
  if (!y || !real_arg(args[2], "alpha", &alpha)) return nullptr;
  const npy_intp shape[] = {length_of(x)};
  Ref z = destination(args[3], 1, shape, 0, "out");
  if (!z) return nullptr;
  // VSum updates its second operand: y itself when out is y, else a copy
  // of y, made where copying cannot overwrite x first.
  Ref work;
  if (same_elements(z.array(), y.array()) && elementwise_safe(z, x)) {
    work = work_array(z, true);
  } else if (args[3] != Py_None && !may_overlap(z.array(), x.array())) {
    if (!copy_into(z.array(), y.array())) return nullptr;
    work = work_array(z, true);
  } else {
    work = scratch_like(z.array());
    if (!work || !copy_into(work.array(), y.array())) return nullptr;
  }
  {
    Unlocked u(shape[0]);
    VSum(alpha, data_of(x), static_cast<std::int32_t>(shape[0]), data_of(work));
  }
  return deliver(work, z);
}

namespace {

PyObject *elementwise(const char *name, void (*routine)(const double *, int32_t, double *),
                      PyObject *const *args, Py_ssize_t nargs) {
  if (!arity(name, nargs, 2)) return nullptr;
  Ref x = vector_arg(args[0], "x");
  if (!x) return nullptr;
  const npy_intp shape[] = {length_of(x)};
  Ref y = destination(args[1], 1, shape, 0, "out");
  if (!y) return nullptr;
  Ref work = work_array(y, elementwise_safe(y, x));
  if (!work) return nullptr;
  {
    Unlocked u(shape[0]);
    routine(data_of(x), static_cast<std::int32_t>(shape[0]), data_of(work));
  }
  return deliver(work, y);
}

}  // namespace

PyObject *api_vsin(PyObject *, PyObject *const *args, Py_ssize_t nargs) {
  return elementwise("vsin", VSin, args, nargs);
}

PyObject *api_vcos(PyObject *, PyObject *const *args, Py_ssize_t nargs) {
  return elementwise("vcos", VCos, args, nargs);
}

PyObject *api_vprod(PyObject *, PyObject *const *args, Py_ssize_t nargs) {
  if (!arity("vprod", nargs, 2)) return nullptr;
  Ref x = vector_arg(args[0], "x");
  Ref y = x ? vector_arg(args[1], "y", length_of(x)) : Ref();
  if (!y) return nullptr;
  double s;
  {
    Unlocked u(length_of(x));
    s = VProd(data_of(x), data_of(y), static_cast<std::int32_t>(length_of(x)));
  }
  return PyFloat_FromDouble(s);
}

namespace {

PyObject *reduction(const char *name, double (*routine)(const double *, int32_t),
                    PyObject *const *args, Py_ssize_t nargs) {
  if (!arity(name, nargs, 1)) return nullptr;
  Ref x = vector_arg(args[0], "x");
  if (!x) return nullptr;
  double s;
  {
    Unlocked u(length_of(x));
    s = routine(data_of(x), static_cast<std::int32_t>(length_of(x)));
  }
  return PyFloat_FromDouble(s);
}

}  // namespace

PyObject *api_vnorm1(PyObject *, PyObject *const *args, Py_ssize_t nargs) {
  return reduction("vnorm1", VNorm1, args, nargs);
}

PyObject *api_vnormmax(PyObject *, PyObject *const *args, Py_ssize_t nargs) {
  return reduction("vnormmax", VNormMax, args, nargs);
}

PyObject *api_vprodt(PyObject *, PyObject *const *args, Py_ssize_t nargs) {
  if (!arity("vprodt", nargs, 4)) return nullptr;
  Ref a = vector_arg(args[0], "a");
  Ref b = a ? vector_arg(args[1], "b") : Ref();
  double alpha;
  if (!b || !real_arg(args[2], "alpha", &alpha)) return nullptr;
  const npy_intp shape[] = {length_of(a), length_of(b)};
  Ref m = destination(args[3], 2, shape, 'F', "out");
  if (!m) return nullptr;
  Ref work = work_array(m, !may_overlap(m.array(), a.array()) && !may_overlap(m.array(), b.array()));
  if (!work) return nullptr;
  {
    Unlocked u(shape[0] * shape[1]);
    VProdT(alpha, data_of(a), static_cast<std::int32_t>(shape[0]), data_of(b),
           static_cast<std::int32_t>(shape[1]), data_of(work));
  }
  return deliver(work, m);
}

// ---- matrices --------------------------------------------------------------

PyObject *api_mini(PyObject *, PyObject *const *args, Py_ssize_t nargs) {
  if (!arity("mini", nargs, 4)) return nullptr;
  Ref d0 = as_array(args[0], "d");
  if (!d0) return nullptr;
  if (PyArray_NDIM(d0.array()) != 1) {
    PyErr_SetString(PyExc_ValueError, "d: expected a 1-D array");
    return nullptr;
  }
  const npy_intp entries = PyArray_DIM(d0.array(), 0);
  std::int32_t rows, cols;
  if (args[1] == Py_None) {
    if (!check_dimension(entries, "len(d)")) return nullptr;
    rows = static_cast<std::int32_t>(entries);
  } else if (!integer_arg(args[1], "rows", kMaxDimension, &rows)) {
    return nullptr;
  }
  if (args[2] == Py_None) {
    cols = rows;
  } else if (!integer_arg(args[2], "cols", kMaxDimension, &cols)) {
    return nullptr;
  }
  // The entry of the column of the last element on the stride rows + 1.
  std::int64_t need = 0;
  if (rows > 0 && cols > 0) {
    const std::int64_t k = (std::int64_t{rows} * cols - 1) / (std::int64_t{rows} + 1);
    need = k + k / rows + 1;
  }
  if (entries < need) {
    PyErr_Format(PyExc_ValueError, "d: a %d x %d matrix takes %lld entries, not %zd", rows, cols,
                 static_cast<long long>(need), static_cast<Py_ssize_t>(entries));
    return nullptr;
  }
  Ref d = as_float64(d0.array(), "d", NPY_ARRAY_C_CONTIGUOUS);
  if (!d) return nullptr;
  const npy_intp shape[] = {rows, cols};
  Ref m = destination(args[3], 2, shape, 'F', "out");
  if (!m) return nullptr;
  Ref work = work_array(m, !may_overlap(m.array(), d.array()));
  if (!work) return nullptr;
  {
    Unlocked u(double(rows) * cols);
    MIni(data_of(work), rows, cols, data_of(d));
  }
  return deliver(work, m);
}

PyObject *api_mcpy(PyObject *, PyObject *const *args, Py_ssize_t nargs) {
  if (!arity("mcpy", nargs, 4)) return nullptr;
  FlagArg flag;
  Ref a0 = two_d(args[0], "A");
  double alpha;
  if (!a0 || !real_arg(args[1], "alpha", &alpha) || !flag_arg(args[2], &flag)) return nullptr;
  const npy_intp r = PyArray_DIM(a0.array(), 0), c = PyArray_DIM(a0.array(), 1);
  char order;
  Ref a = matrix(std::move(a0), "A", &order);
  if (!a) return nullptr;
  const npy_intp shape[] = {flag.transposed == 1 ? c : r, flag.transposed == 1 ? r : c};
  Ref out = destination(args[3], 2, shape, 0, "out", order);
  if (!out) return nullptr;
  order = destination_order(out.array(), order);
  a = in_order(std::move(a), order, "A");
  if (!a) return nullptr;
  // The same start is the library's refusal; any other overlap is read
  // from a copy of A's values.
  const bool direct = PyArray_DATA(out.array()) == PyArray_DATA(a.array()) ||
                      !may_overlap(out.array(), a.array());
  Ref work = work_array(out, direct);
  if (!work) return nullptr;
  // A row-major pair is the column-major pair of the transposes, and the
  // copy is element by element: the same call with the dimensions exchanged.
  const std::int32_t d1 = static_cast<std::int32_t>(order == 'F' ? r : c);
  const std::int32_t d2 = static_cast<std::int32_t>(order == 'F' ? c : r);
  {
    Unlocked u(double(r) * c);
    MCpy(flag.text, alpha, data_of(a), d1, d2, data_of(work));
  }
  if (raise_notice()) return nullptr;
  return deliver(work, out);
}

namespace {

// (order, leading dimension) of a float64 2-D view whose columns ('F') or
// rows ('C') are contiguous; false otherwise.
bool block_layout(PyArrayObject *a, char *order, npy_intp *ld) {
  if (PyArray_TYPE(a) != NPY_DOUBLE || PyArray_NDIM(a) != 2 || !PyArray_ISALIGNED(a) ||
      !PyArray_ISNOTSWAPPED(a))
    return false;
  const npy_intp r = PyArray_DIM(a, 0), c = PyArray_DIM(a, 1);
  const npy_intp s0 = PyArray_STRIDE(a, 0), s1 = PyArray_STRIDE(a, 1);
  if ((s0 == 8 || r <= 1) && (c <= 1 || (s1 > 0 && s1 % 8 == 0))) {
    *order = 'F';
    *ld = c > 1 ? s1 / 8 : (r > 1 ? r : 1);
    return true;
  }
  if ((s1 == 8 || c <= 1) && (r <= 1 || (s0 > 0 && s0 % 8 == 0))) {
    *order = 'C';
    *ld = r > 1 ? s0 / 8 : (c > 1 ? c : 1);
    return true;
  }
  return false;
}

}  // namespace

PyObject *api_mcpyblock(PyObject *, PyObject *const *args, Py_ssize_t nargs) {
  if (!arity("mcpyblock", nargs, 4)) return nullptr;
  FlagArg flag;
  Ref src0 = two_d(args[0], "src");
  double alpha;
  if (!src0 || !real_arg(args[2], "alpha", &alpha) || !flag_arg(args[3], &flag)) return nullptr;
  PyObject *dest = args[1];
  char order;
  npy_intp ld_dest;
  PyArrayObject *d = reinterpret_cast<PyArrayObject *>(dest);
  if (!PyArray_Check(dest) || !block_layout(d, &order, &ld_dest) || !PyArray_ISWRITEABLE(d) ||
      PyObject_IsInstance(dest, classes.masked_array) == 1) {
    PyErr_SetString(PyExc_ValueError,
                    "dest: expected a writeable float64 2-D view with contiguous columns or rows");
    return nullptr;
  }
  const npy_intp r = PyArray_DIM(src0.array(), 0), c = PyArray_DIM(src0.array(), 1);
  const npy_intp want0 = flag.transposed == 1 ? c : r, want1 = flag.transposed == 1 ? r : c;
  if (PyArray_DIM(d, 0) != want0 || PyArray_DIM(d, 1) != want1) {
    PyErr_Format(PyExc_ValueError, "dest: expected shape (%zd, %zd)",
                 static_cast<Py_ssize_t>(want0), static_cast<Py_ssize_t>(want1));
    return nullptr;
  }
  if (!check_dimension(ld_dest, "dest stride")) return nullptr;
  Ref src = as_float64(src0.array(), "src", 0);
  if (!src) return nullptr;
  char src_order;
  npy_intp ld_src;
  // The source in the destination's order, and read from a copy where it
  // shares memory with the destination.
  if (!block_layout(src.array(), &src_order, &ld_src) || src_order != order ||
      may_overlap(src.array(), d)) {
    src = Ref(PyArray_NewCopy(src.array(), order == 'F' ? NPY_FORTRANORDER : NPY_CORDER));
    if (!src || !block_layout(src.array(), &src_order, &ld_src)) return nullptr;
  }
  if (!check_dimension(ld_src, "src stride")) return nullptr;
  const std::int32_t rows = static_cast<std::int32_t>(order == 'F' ? r : c);
  const std::int32_t cols = static_cast<std::int32_t>(order == 'F' ? c : r);
  {
    Unlocked u(double(r) * c);
    MCpyBlock(flag.text, alpha, data_of(src), static_cast<std::int32_t>(ld_src), rows, cols,
              static_cast<double *>(PyArray_DATA(d)), static_cast<std::int32_t>(ld_dest));
  }
  if (raise_notice()) return nullptr;
  Py_INCREF(dest);
  return dest;
}

PyObject *api_msum(PyObject *, PyObject *const *args, Py_ssize_t nargs) {
  if (!arity("msum", nargs, 5)) return nullptr;
  FlagArg flag;
  Ref a0 = two_d(args[0], "A");
  Ref b0 = a0 ? two_d(args[1], "B") : Ref();
  double alpha;
  if (!b0 || !real_arg(args[2], "alpha", &alpha) || !flag_arg(args[3], &flag)) return nullptr;
  const npy_intp r = PyArray_DIM(a0.array(), 0), c = PyArray_DIM(a0.array(), 1);
  const npy_intp shape[] = {flag.transposed == 1 ? c : r, flag.transposed == 1 ? r : c};
  if (PyArray_DIM(b0.array(), 0) != shape[0] || PyArray_DIM(b0.array(), 1) != shape[1]) {
    PyErr_Format(PyExc_ValueError, "B: expected shape (%zd, %zd)",
                 static_cast<Py_ssize_t>(shape[0]), static_cast<Py_ssize_t>(shape[1]));
    return nullptr;
  }
  char a_order, b_order;
  Ref a = matrix(std::move(a0), "A", &a_order);
  Ref b = a ? matrix(std::move(b0), "B", &b_order) : Ref();
  if (!b) return nullptr;
  Ref out = destination(args[4], 2, shape, 0, "out", b_order);
  if (!out) return nullptr;
  const char order = destination_order(out.array(), a_order);
  a = in_order(std::move(a), order, "A");
  if (!a) return nullptr;
  // MSum updates its destination: B itself when out is B, else a copy of
  // B, made where copying cannot overwrite A first.  A refused flag leaves
  // out as it was.
  Ref work;
  const bool a_elementwise = flag.transposed == 0 && same_elements(out.array(), a.array());
  if (same_elements(out.array(), b.array()) &&
      (a_elementwise || !may_overlap(out.array(), a.array()))) {
    work = work_array(out, true);
  } else if (args[4] != Py_None && flag.transposed >= 0 && !may_overlap(out.array(), a.array())) {
    if (!copy_into(out.array(), b.array())) return nullptr;
    work = work_array(out, true);
  } else {
    work = scratch_like(out.array());
    if (!work || !copy_into(work.array(), b.array())) return nullptr;
  }
  const std::int32_t d1 = static_cast<std::int32_t>(order == 'F' ? r : c);
  const std::int32_t d2 = static_cast<std::int32_t>(order == 'F' ? c : r);
  {
    Unlocked u(double(r) * c);
    MSum(flag.text, alpha, data_of(a), d1, d2, data_of(work));
  }
  if (raise_notice()) return nullptr;
  return deliver(work, out);
}

namespace {

// The array a product writes, and that the routine reads first when beta
// accumulates: out itself where that is exact, or a scratch array holding
// the values to add to.  `sources` are the operands as the routine reads
// them; an out that starts where one of them starts is passed as it is,
// for the library to refuse.
Ref product_work(Ref &out, PyObject *prev_arg, double beta, const char *prev_name,
                 std::initializer_list<PyArrayObject *> sources) {
  const bool given = out.get() != nullptr;
  PyArrayObject *o = given ? out.array() : nullptr;
  bool refused = false, overlapping = false;
  if (given) {
    for (PyArrayObject *s : sources) {
      refused = refused || PyArray_DATA(o) == PyArray_DATA(s);
      overlapping = overlapping || may_overlap(o, s);
    }
  }
  if (refused) return work_array(out, true);
  if (overwrites(beta)) return given && !overlapping ? work_array(out, true) : Ref();
  if (prev_arg == Py_None) {
    if (given) {
      if (!overlapping) return work_array(out, true);
      Ref work = scratch_like(o);
      if (!work || !copy_into(work.array(), o)) return Ref();
      return work;
    }
    PyErr_Format(PyExc_ValueError, "beta = %g accumulates: give %s (or out) to add to", beta,
                 prev_name);
    return Ref();
  }
  Py_INCREF(Py_None);
  return Ref(Py_None);  // the caller copies prev
}

}  // namespace

PyObject *api_mvmul(PyObject *, PyObject *const *args, Py_ssize_t nargs) {
  if (!arity("mvmul", nargs, 7)) return nullptr;
  FlagArg flag;
  Ref a0 = two_d(args[0], "A");
  double alpha, beta;
  if (!a0 || !real_arg(args[2], "alpha", &alpha) || !real_arg(args[3], "beta", &beta) ||
      !flag_arg(args[5], &flag))
    return nullptr;
  const npy_intp r = PyArray_DIM(a0.array(), 0), c = PyArray_DIM(a0.array(), 1);
  const npy_intp n_in = flag.transposed == 1 ? r : c, n_out = flag.transposed == 1 ? c : r;
  Ref x = vector_arg(args[1], "x", n_in);
  if (!x) return nullptr;
  char order;
  Ref a = matrix(std::move(a0), "A", &order);
  if (!a) return nullptr;
  const npy_intp shape[] = {n_out};
  Ref out;
  if (args[6] != Py_None && !(out = destination(args[6], 1, shape, 0, "out"))) return nullptr;
  Ref work = product_work(out, args[4], beta, "y", {x.array(), a.array()});
  if (!work && PyErr_Occurred()) return nullptr;
  if (!work || work.get() == Py_None) {
    // A new result, or one that starts from a copy of y.
    if (!overwrites(beta)) {
      Ref y = vector_arg(args[4], "y", n_out);
      if (!y) return nullptr;
      if (out && same_elements(out.array(), y.array()) && !may_overlap(out.array(), a.array()) &&
          !may_overlap(out.array(), x.array())) {
        work = work_array(out, true);
      } else {
        work = Ref(PyArray_NewCopy(y.array(), NPY_CORDER));
      }
    } else {
      work = Ref(PyArray_EMPTY(1, const_cast<npy_intp *>(shape), NPY_DOUBLE, 0));
    }
    if (!work) return nullptr;
  }
  {
    Unlocked u(double(r) * c);
    if (order == 'F') {
      MVMul(flag.text, alpha, data_of(a), static_cast<std::int32_t>(r),
            static_cast<std::int32_t>(c), data_of(x), beta, data_of(work));
    } else {
      MVMul(swapped(flag), alpha, data_of(a), static_cast<std::int32_t>(c),
            static_cast<std::int32_t>(r), data_of(x), beta, data_of(work));
    }
  }
  if (raise_notice()) return nullptr;
  if (!out) return work.release();
  return deliver(work, out);
}

PyObject *api_mmmul(PyObject *, PyObject *const *args, Py_ssize_t nargs) {
  if (!arity("mmmul", nargs, 7)) return nullptr;
  FlagArg flag;
  Ref a0 = two_d(args[0], "A");
  Ref b0 = a0 ? two_d(args[1], "B") : Ref();
  double alpha, beta;
  if (!b0 || !real_arg(args[2], "alpha", &alpha) || !real_arg(args[3], "beta", &beta) ||
      !flag_arg(args[5], &flag))
    return nullptr;
  const npy_intp ar = PyArray_DIM(a0.array(), 0), ac = PyArray_DIM(a0.array(), 1);
  const npy_intp inner = flag.transposed == 1 ? ar : ac, rows = flag.transposed == 1 ? ac : ar;
  if (PyArray_DIM(b0.array(), 0) != inner) {
    PyErr_Format(PyExc_ValueError, "B: expected %zd rows, not %zd", static_cast<Py_ssize_t>(inner),
                 static_cast<Py_ssize_t>(PyArray_DIM(b0.array(), 0)));
    return nullptr;
  }
  const npy_intp bc = PyArray_DIM(b0.array(), 1);
  char order;
  Ref a = matrix(std::move(a0), "A", &order);
  Ref b = a ? as_float64(b0.array(), "B", NPY_ARRAY_F_CONTIGUOUS) : Ref();
  if (!b) return nullptr;
  const npy_intp shape[] = {rows, bc};
  Ref out;
  if (args[6] != Py_None && !(out = destination(args[6], 2, shape, 'F', "out"))) return nullptr;
  Ref work = product_work(out, args[4], beta, "C", {a.array(), b.array()});
  if (!work && PyErr_Occurred()) return nullptr;
  if (!work || work.get() == Py_None) {
    if (!overwrites(beta)) {
      Ref c0 = two_d(args[4], "C");
      if (!c0) return nullptr;
      if (PyArray_DIM(c0.array(), 0) != rows || PyArray_DIM(c0.array(), 1) != bc) {
        PyErr_Format(PyExc_ValueError, "C: expected shape (%zd, %zd)",
                     static_cast<Py_ssize_t>(rows), static_cast<Py_ssize_t>(bc));
        return nullptr;
      }
      Ref cm = as_float64(c0.array(), "C", 0);
      if (!cm) return nullptr;
      if (out && same_elements(out.array(), cm.array()) && !may_overlap(out.array(), a.array()) &&
          !may_overlap(out.array(), b.array())) {
        work = work_array(out, true);
      } else {
        work = Ref(PyArray_NewCopy(cm.array(), NPY_FORTRANORDER));
      }
    } else {
      work = Ref(PyArray_EMPTY(2, const_cast<npy_intp *>(shape), NPY_DOUBLE, 1));
    }
    if (!work) return nullptr;
  }
  {
    Unlocked u(double(ar) * ac * bc);
    if (order == 'F') {
      MMMul(flag.text, alpha, data_of(a), static_cast<std::int32_t>(ar),
            static_cast<std::int32_t>(ac), data_of(b), static_cast<std::int32_t>(bc), beta,
            data_of(work));
    } else {
      MMMul(swapped(flag), alpha, data_of(a), static_cast<std::int32_t>(ac),
            static_cast<std::int32_t>(ar), data_of(b), static_cast<std::int32_t>(bc), beta,
            data_of(work));
    }
  }
  if (raise_notice()) return nullptr;
  if (!out) return work.release();
  return deliver(work, out);
}

}  // namespace orvane_py
