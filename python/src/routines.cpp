// orvane.routines: the 19 routines as the header declares them, for callers
// who want the library's own call (aliased and offset arrays included) and
// for the tests that replay the shared cases.  The functions are made by
// cmake/bindings_python.cmake from src/orvane.exports; each checks its
// arguments here, before the routine runs:
//   a dimension is an int within the signed 32 bits (negative ones address
//   nothing, as the library says); a scale factor a real number exact as a
//   double; a flag a str, bytes or None (a null pointer);
//   an array a C-contiguous float64 ndarray, writeable where the routine
//   writes it, holding at least the elements the dimensions address.
// Arrays are never converted or copied: the routine works on the caller's
// memory, so that aliasing is the caller's, as in C.  The GIL is released
// when the arrays address enough elements (see kReleaseWork).
#include <cstdint>

#include "ORVANE.h"
#include "extension.h"

namespace orvane_py {
namespace {

// The element counts of the extents in the generated table.
std::int64_t count(std::int32_t w) { return w > 0 ? w : 0; }
std::int64_t area(std::int32_t r, std::int32_t c) { return count(r) * count(c); }
std::int64_t block(std::int32_t rows, std::int32_t cols, std::int32_t ld) {
  return rows > 0 && cols > 0 ? std::int64_t{cols - 1} * ld + rows : 0;
}
std::int64_t coefficients(std::int32_t degree) {
  return degree >= 0 ? std::int64_t{degree} + 1 : 0;
}
bool transposed(const char *flag) {
  return flag != nullptr && (flag[0] == 'T' || flag[0] == 't');
}
// MIni takes an entry of pdVet for every column that receives one: that of
// the last element on the stride wNumR + 1.
std::int64_t mini_entries(std::int32_t rows, std::int32_t cols) {
  const std::int64_t n = area(rows, cols);
  if (n == 0) return 0;
  const std::int64_t last = (n - 1) / (std::int64_t{rows} + 1) * (std::int64_t{rows} + 1);
  return last / rows + 1;
}

class RoutineCall {
 public:
  RoutineCall(const char *name, PyObject *const *args, Py_ssize_t nargs, Py_ssize_t arity)
      : name_(name), args_(args) {
    ok_ = nargs == arity;
    if (!ok_)
      PyErr_Format(PyExc_TypeError, "%s() takes %zd arguments (%zd given)", name, arity, nargs);
  }
  explicit operator bool() const { return ok_; }

  bool real(int i, const char *what, double *out) { return real_arg(args_[i], what, out); }

  bool dimension(int i, const char *what, std::int32_t *out) {
    PyObject *obj = args_[i];
    if (PyBool_Check(obj) || !PyLong_Check(obj)) {
      Ref index(PyBool_Check(obj) ? nullptr : PyNumber_Index(obj));
      if (!index) {
        PyErr_Clear();
        PyErr_Format(PyExc_TypeError, "%s: %s expected an integer", name_, what);
        return false;
      }
      return dimension_value(index.get(), what, out);
    }
    return dimension_value(obj, what, out);
  }

  bool flag(int i, const char *what, const char **out) {
    PyObject *obj = args_[i];
    if (obj == Py_None) {
      *out = nullptr;
    } else if (PyBytes_Check(obj)) {
      *out = PyBytes_AS_STRING(obj);
    } else if (PyUnicode_Check(obj)) {
      *out = PyUnicode_AsUTF8(obj);
      if (*out == nullptr) return false;
    } else {
      PyErr_Format(PyExc_TypeError, "%s: %s expected str, bytes or None", name_, what);
      return false;
    }
    return true;
  }

  template <typename T>
  bool array(int i, const char *what, bool writable, T **out, std::int64_t *length) {
    PyObject *obj = args_[i];
    PyArrayObject *a = reinterpret_cast<PyArrayObject *>(obj);
    if (!PyArray_Check(obj) || PyArray_TYPE(a) != NPY_DOUBLE || !PyArray_ISNOTSWAPPED(a) ||
        !PyArray_IS_C_CONTIGUOUS(a) || !PyArray_ISALIGNED(a)) {
      PyErr_Format(PyExc_TypeError, "%s: %s expected a C-contiguous float64 ndarray", name_,
                   what);
      return false;
    }
    if (writable && !PyArray_ISWRITEABLE(a)) {
      PyErr_Format(PyExc_ValueError, "%s: %s is written and must be writeable", name_, what);
      return false;
    }
    *out = static_cast<T *>(PyArray_DATA(a));
    *length = PyArray_SIZE(a);
    return true;
  }

  bool covers(const char *what, std::int64_t length, std::int64_t needed) {
    work_ += static_cast<double>(needed);
    if (length >= needed) return true;
    PyErr_Format(PyExc_ValueError, "%s: the call addresses %lld elements of %s, which holds %lld",
                 name_, static_cast<long long>(needed), what, static_cast<long long>(length));
    return false;
  }

  template <typename Work>
  void run(Work work) {
    Unlocked unlocked(work_);
    work();
  }

  PyObject *finish() {
    if (raise_notice()) return nullptr;
    Py_RETURN_NONE;
  }
  PyObject *finish(double value) {
    if (raise_notice()) return nullptr;
    return PyFloat_FromDouble(value);
  }

 private:
  bool dimension_value(PyObject *integer, const char *what, std::int32_t *out) {
    int overflow = 0;
    const long long v = PyLong_AsLongLongAndOverflow(integer, &overflow);
    if (v == -1 && PyErr_Occurred()) return false;
    if (overflow != 0 || v < INT32_MIN || v > INT32_MAX) {
      PyErr_Format(PyExc_ValueError, "%s: %s = %S is not a 32-bit dimension", name_, what,
                   integer);
      return false;
    }
    *out = static_cast<std::int32_t>(v);
    return true;
  }

  const char *name_;
  PyObject *const *args_;
  bool ok_;
  double work_ = 0.0;  // the elements the arrays' extents address
};

#include "orvane_python_routines.inc"

PyModuleDef routines_module = {
    PyModuleDef_HEAD_INIT, "orvane.routines",
    "The library's 19 routines as ORVANE.h declares them: the same names, parameters\n"
    "and order.  Arrays are C-contiguous float64 ndarrays passed by their first\n"
    "element (a[k:] passes the part from element k on) and must hold every element\n"
    "the dimensions address; nothing is converted or copied.  A refused request\n"
    "raises its OrvaneError when the routine returns.",
    -1, kRoutineMethods, nullptr, nullptr, nullptr, nullptr};

}  // namespace

PyObject *make_routines_module() { return PyModule_Create(&routines_module); }

}  // namespace orvane_py
