// The checks and conversions of arguments, and the call layer (see
// extension.h).
#include <cstdio>
#include <cstring>

#include "extension.h"
#include "messages.h"
#include "platform/python/notice.h"

namespace orvane_py {

Classes classes;

// ---- calling the library ----------------------------------------------

Unlocked::Unlocked(double work) : state_(work >= kReleaseWork ? PyEval_SaveThread() : nullptr) {
  orvane::clear_thread_notice();
}

Unlocked::~Unlocked() {
  if (state_ != nullptr) PyEval_RestoreThread(state_);
}

bool notice_shown() { return orvane::thread_notice_count() > 0; }

namespace {

// The message table's texts by code, the same table the library reads.
constexpr const char *kTexts[] = {
#define ORVANE_PY_TEXT(id, name, text) text,
    ORVANE_MESSAGES(ORVANE_PY_TEXT)
#undef ORVANE_PY_TEXT
};
static_assert(sizeof kTexts / sizeof kTexts[0] == 5, "five messages");

}  // namespace

bool raise_notice() {
  char text[orvane::kRecordedNoticeSize];
  if (orvane::take_thread_notice(text) == 0) return false;
  // The library's one notice outside the table is the work-memory notice.
  PyObject *cls = classes.refusal[0];
  for (int code = 1; code <= 5; ++code)
    if (std::strcmp(text, kTexts[code - 1]) == 0) cls = classes.refusal[code];
  Ref message(PyUnicode_FromString(text));
  if (message) PyErr_SetObject(cls, message.get());
  return true;
}

// ---- arguments ----------------------------------------------------------

Ref as_array(PyObject *obj, const char *name) {
  if (PyArray_CheckExact(obj)) {
    Py_INCREF(obj);
    return Ref(obj);
  }
  if (PyArray_Check(obj)) {
    if (PyObject_IsInstance(obj, classes.masked_array) == 1) {
      PyErr_Format(PyExc_TypeError,
                   "%s: a masked array would lose its mask: pass %s.filled(value) or "
                   "%s.compressed()",
                   name, name, name);
      return Ref();
    }
    return Ref(PyArray_View(reinterpret_cast<PyArrayObject *>(obj), nullptr, &PyArray_Type));
  }
  return Ref(PyArray_FromAny(obj, nullptr, 0, 0, 0, nullptr));
}

bool check_dimension(npy_intp n, const char *what) {
  if (n > kMaxDimension) {
    PyErr_Format(PyExc_ValueError, "%s = %zd does not fit the library's 32-bit dimensions",
                 what, static_cast<Py_ssize_t>(n));
    return false;
  }
  return true;
}

bool integer_arg(PyObject *obj, const char *name, long long max, std::int32_t *out) {
  if (PyBool_Check(obj) || PyArray_IsScalar(obj, Bool)) {
    PyErr_Format(PyExc_TypeError, "%s: expected an integer, not a bool", name);
    return false;
  }
  Ref index(PyNumber_Index(obj));
  if (!index) {
    PyErr_Format(PyExc_TypeError, "%s: expected an integer, not %.100s", name,
                 Py_TYPE(obj)->tp_name);
    return false;
  }
  int overflow = 0;
  const long long v = PyLong_AsLongLongAndOverflow(index.get(), &overflow);
  if (v == -1 && PyErr_Occurred()) return false;
  if (overflow < 0 || (overflow == 0 && v < 0)) {
    PyErr_Format(PyExc_ValueError, "%s is negative", name);
    return false;
  }
  if (overflow > 0 || v > max) {
    PyErr_Format(PyExc_ValueError, "%s = %S does not fit the library's 32-bit dimensions%s",
                 name, index.get(), max < kMaxDimension ? " (with one more coefficient)" : "");
    return false;
  }
  *out = static_cast<std::int32_t>(v);
  return true;
}

namespace {

// A Python int as a double, refused unless exact.
bool exact_double(PyObject *integer, const char *name, double *out) {
  const double d = PyLong_AsDouble(integer);
  if (d == -1.0 && PyErr_Occurred()) {
    PyErr_Clear();
    PyErr_Format(PyExc_ValueError, "%s = %S is beyond the range of a double", name, integer);
    return false;
  }
  Ref back(PyLong_FromDouble(d));
  if (!back) return false;
  const int equal = PyObject_RichCompareBool(back.get(), integer, Py_EQ);
  if (equal < 0) return false;
  if (equal == 0) {
    PyErr_Format(PyExc_ValueError, "%s = %S is not exact as a double", name, integer);
    return false;
  }
  *out = d;
  return true;
}

}  // namespace

bool real_arg(PyObject *obj, const char *name, double *out) {
  if (PyFloat_Check(obj)) {
    *out = PyFloat_AS_DOUBLE(obj);
    return true;
  }
  if (PyBool_Check(obj) || PyArray_IsScalar(obj, Bool)) {
    PyErr_Format(PyExc_TypeError, "%s: expected a real number, not a bool", name);
    return false;
  }
  if (PyLong_Check(obj)) return exact_double(obj, name, out);
  if (PyArray_IsScalar(obj, Integer)) {
    Ref index(PyNumber_Index(obj));
    return index && exact_double(index.get(), name, out);
  }
  if (PyArray_IsScalar(obj, Floating)) {
    Ref descr(reinterpret_cast<PyObject *>(PyArray_DescrFromScalar(obj)));
    // float16 and float32 widen exactly; a long double may not narrow.
    if (descr && reinterpret_cast<PyArray_Descr *>(descr.get())->elsize <= 8) {
      *out = PyFloat_AsDouble(obj);
      return !(*out == -1.0 && PyErr_Occurred());
    }
  }
  PyErr_Format(PyExc_TypeError, "%s: expected a real number, not %.100s", name,
               Py_TYPE(obj)->tp_name);
  return false;
}

bool flag_arg(PyObject *obj, FlagArg *out) {
  if (PyBool_Check(obj) || PyArray_IsScalar(obj, Bool)) {
    const int t = PyObject_IsTrue(obj);
    if (t < 0) return false;
    out->text = t ? "T" : "N";
    out->transposed = t;
    return true;
  }
  if (PyUnicode_Check(obj)) {
    out->text = PyUnicode_AsUTF8(obj);
    if (out->text == nullptr) return false;
  } else if (PyBytes_Check(obj)) {
    out->text = PyBytes_AS_STRING(obj);
  } else {
    PyErr_SetString(PyExc_TypeError,
                    "transpose: expected a bool or a flag string such as 'N' or 'T'");
    return false;
  }
  Py_INCREF(obj);
  out->holder = Ref(obj);
  switch (out->text[0]) {
    case 'T':
    case 't':
      out->transposed = 1;
      break;
    case 'N':
    case 'n':
      out->transposed = 0;
      break;
    default:
      out->transposed = -1;
  }
  return true;
}

namespace {

constexpr long long kExactInteger = 9007199254740992LL;  // 2^53

// The extreme value of a 64-bit integer array, through numpy's own
// reduction (any layout or byte order).
bool extreme(PyArrayObject *a, bool largest, PyObject **value) {
  Ref scalar(largest ? PyArray_Max(a, NPY_MAXDIMS, nullptr) : PyArray_Min(a, NPY_MAXDIMS, nullptr));
  if (!scalar) return false;
  *value = PyNumber_Index(scalar.get());
  return *value != nullptr;
}

}  // namespace

bool check_exact_values(PyArrayObject *a, const char *name) {
  PyArray_Descr *d = PyArray_DESCR(a);
  const char kind = d->kind;
  if (kind == 'f' && d->elsize <= 8) return true;
  if ((kind == 'i' || kind == 'u') && d->elsize <= 4) return true;
  if ((kind == 'i' || kind == 'u') && d->elsize == 8) {
    if (PyArray_SIZE(a) == 0) return true;
    PyObject *hi = nullptr, *lo = nullptr;
    if (!extreme(a, true, &hi)) return false;
    Ref hold_hi(hi);
    if (!extreme(a, false, &lo)) return false;
    Ref hold_lo(lo);
    Ref limit(PyLong_FromLongLong(kExactInteger)), negative(PyLong_FromLongLong(-kExactInteger));
    if (!limit || !negative) return false;
    const int above = PyObject_RichCompareBool(hi, limit.get(), Py_GT);
    const int below = PyObject_RichCompareBool(lo, negative.get(), Py_LT);
    if (above < 0 || below < 0) return false;
    if (above || below) {
      PyErr_Format(PyExc_TypeError,
                   "%s: %s values beyond 2**53 in magnitude are not exact as float64", name,
                   kind == 'i' ? "int64" : "uint64");
      return false;
    }
    return true;
  }
  Ref type_name(PyObject_Str(reinterpret_cast<PyObject *>(d)));
  PyErr_Format(PyExc_TypeError, "%s: expected float64 values, not %S", name, type_name.get());
  return false;
}

Ref as_float64(PyArrayObject *a, const char *name, int order) {
  if (!check_exact_values(a, name)) return Ref();
  return Ref(PyArray_FromArray(a, PyArray_DescrFromType(NPY_DOUBLE),
                               NPY_ARRAY_ALIGNED | NPY_ARRAY_NOTSWAPPED | order));
}

Ref vector_arg(PyObject *obj, const char *name, npy_intp length) {
  Ref a = as_array(obj, name);
  if (!a) return a;
  if (PyArray_NDIM(a.array()) != 1) {
    Ref shape(PyObject_GetAttrString(a.get(), "shape"));
    PyErr_Format(PyExc_ValueError, "%s: expected a 1-D array, not shape %S", name, shape.get());
    return Ref();
  }
  const npy_intp n = PyArray_DIM(a.array(), 0);
  if (length >= 0 && n != length) {
    PyErr_Format(PyExc_ValueError, "%s: expected %zd elements, not %zd", name,
                 static_cast<Py_ssize_t>(length), static_cast<Py_ssize_t>(n));
    return Ref();
  }
  char what[64];
  std::snprintf(what, sizeof what, "len(%s)", name);
  if (!check_dimension(n, what)) return Ref();
  return as_float64(a.array(), name, NPY_ARRAY_C_CONTIGUOUS);
}

namespace {

PyObject *shape_tuple(int nd, const npy_intp *shape) {
  PyObject *t = PyTuple_New(nd);
  if (t == nullptr) return nullptr;
  for (int i = 0; i < nd; ++i) PyTuple_SET_ITEM(t, i, PyLong_FromSsize_t(shape[i]));
  return t;
}

}  // namespace

Ref destination(PyObject *out, int nd, const npy_intp *shape, char order, const char *name,
                char new_order) {
  if (out == Py_None)
    return Ref(PyArray_EMPTY(nd, const_cast<npy_intp *>(shape), NPY_DOUBLE, new_order == 'F'));
  if (!PyArray_Check(out) || PyArray_TYPE(reinterpret_cast<PyArrayObject *>(out)) != NPY_DOUBLE ||
      !PyArray_ISNOTSWAPPED(reinterpret_cast<PyArrayObject *>(out))) {
    PyErr_Format(PyExc_TypeError, "%s: expected a float64 numpy array", name);
    return Ref();
  }
  if (PyObject_IsInstance(out, classes.masked_array) == 1) {
    PyErr_Format(PyExc_TypeError, "%s: a masked array would keep a mask the result ignores",
                 name);
    return Ref();
  }
  PyArrayObject *a = reinterpret_cast<PyArrayObject *>(out);
  if (!PyArray_CompareLists(PyArray_DIMS(a), const_cast<npy_intp *>(shape), nd) ||
      PyArray_NDIM(a) != nd) {
    Ref want(shape_tuple(nd, shape)), got(PyObject_GetAttrString(out, "shape"));
    PyErr_Format(PyExc_ValueError, "%s: expected shape %S, not %S", name, want.get(), got.get());
    return Ref();
  }
  if (!PyArray_ISWRITEABLE(a) || !PyArray_ISALIGNED(a)) {
    PyErr_Format(PyExc_ValueError, "%s: array is read-only or not aligned", name);
    return Ref();
  }
  const bool f = PyArray_IS_F_CONTIGUOUS(a), c = PyArray_IS_C_CONTIGUOUS(a);
  const bool ok = order == 'F' ? f : order == 'C' ? c : (f || c);
  if (!ok) {
    PyErr_Format(PyExc_ValueError, "%s: expected a %s array", name,
                 order == 'F'   ? "column-major (Fortran-ordered)"
                 : order == 'C' ? "row-major"
                                : "contiguous");
    return Ref();
  }
  Py_INCREF(out);
  return Ref(out);
}

namespace {

// The bytes [lo, hi) that a's elements span; empty for an array without
// elements.
void extent(PyArrayObject *a, const char **lo, const char **hi) {
  const char *p = PyArray_BYTES(a);
  *lo = *hi = p;
  for (int i = 0; i < PyArray_NDIM(a); ++i) {
    const npy_intp n = PyArray_DIM(a, i);
    if (n == 0) return;
    const npy_intp span = PyArray_STRIDE(a, i) * (n - 1);
    if (span < 0) {
      *lo += span;
    } else {
      *hi += span;
    }
  }
  *hi += PyArray_ITEMSIZE(a);
}

}  // namespace

bool may_overlap(PyArrayObject *a, PyArrayObject *b) {
  const char *alo, *ahi, *blo, *bhi;
  extent(a, &alo, &ahi);
  extent(b, &blo, &bhi);
  return alo < ahi && blo < bhi && alo < bhi && blo < ahi;
}

bool same_elements(PyArrayObject *a, PyArrayObject *b) {
  if (PyArray_DATA(a) != PyArray_DATA(b) || PyArray_NDIM(a) != PyArray_NDIM(b) ||
      PyArray_ITEMSIZE(a) != PyArray_ITEMSIZE(b))
    return false;
  for (int i = 0; i < PyArray_NDIM(a); ++i) {
    if (PyArray_DIM(a, i) != PyArray_DIM(b, i)) return false;
    if (PyArray_DIM(a, i) > 1 && PyArray_STRIDE(a, i) != PyArray_STRIDE(b, i)) return false;
  }
  return true;
}

Ref scratch_like(PyArrayObject *like) {
  const bool f = PyArray_IS_F_CONTIGUOUS(like) && !PyArray_IS_C_CONTIGUOUS(like);
  return Ref(PyArray_EMPTY(PyArray_NDIM(like), PyArray_DIMS(like), NPY_DOUBLE, f));
}

bool copy_into(PyArrayObject *dest, PyArrayObject *src) {
  const bool both_c = PyArray_IS_C_CONTIGUOUS(dest) && PyArray_IS_C_CONTIGUOUS(src);
  const bool both_f = PyArray_IS_F_CONTIGUOUS(dest) && PyArray_IS_F_CONTIGUOUS(src);
  if ((both_c || both_f) && !may_overlap(dest, src)) {
    std::memcpy(PyArray_DATA(dest), PyArray_DATA(src),
                static_cast<std::size_t>(PyArray_NBYTES(src)));
    return true;
  }
  // numpy copies float64 into float64 as bytes, overlaps included.
  return PyArray_CopyInto(dest, src) == 0;
}

}  // namespace orvane_py
