// The pieces every function of the extension shares: references, the
// checks and conversions of arguments, and the call of a routine with the
// GIL released and its notice raised as the caller's exception.
//
// Every argument is checked before anything is copied: an array's shape
// and each dimension the library will be given are read from the array as
// it came (no conversion), and only then are its values converted, exactly
// or not at all.
#ifndef ORVANE_PYTHON_EXTENSION_H
#define ORVANE_PYTHON_EXTENSION_H

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#define PY_ARRAY_UNIQUE_SYMBOL orvane_numpy_api
#ifndef ORVANE_NUMPY_IMPORT
#define NO_IMPORT_ARRAY
#endif
#include <numpy/arrayobject.h>

#include <cstdint>

namespace orvane_py {

// An owned reference.
class Ref {
 public:
  Ref() = default;
  explicit Ref(PyObject *p) : p_(p) {}
  Ref(const Ref &) = delete;
  Ref &operator=(const Ref &) = delete;
  Ref(Ref &&o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  Ref &operator=(Ref &&o) noexcept {
    if (this != &o) {
      Py_XDECREF(p_);
      p_ = o.p_;
      o.p_ = nullptr;
    }
    return *this;
  }
  ~Ref() { Py_XDECREF(p_); }
  explicit operator bool() const { return p_ != nullptr; }
  PyObject *get() const { return p_; }
  PyArrayObject *array() const { return reinterpret_cast<PyArrayObject *>(p_); }
  PyObject *release() {
    PyObject *p = p_;
    p_ = nullptr;
    return p;
  }

 private:
  PyObject *p_ = nullptr;
};

inline Ref array_ref(PyArrayObject *a) { return Ref(reinterpret_cast<PyObject *>(a)); }

// The largest dimension the library takes: its dimensions are signed 32-bit.
constexpr npy_intp kMaxDimension = 2147483647;

// ---- the exceptions and warnings (set up once by the module) -----------

struct Classes {
  PyObject *refusal[6] = {nullptr};  // by message code; [0] the work-memory notice
  PyObject *conditioning_warning = nullptr;
  PyObject *rank_warning = nullptr;
  PyObject *masked_array = nullptr;
};
extern Classes classes;

// ---- calling the library ----------------------------------------------

// The work, in elements addressed (or multiply-adds), from which a call
// releases the GIL.  Handing the GIL to a waiting thread and taking it back
// costs microseconds once other threads want it, more than a smaller call's
// work: eight threads of 10-point fits that each released it ran at an
// eighth of one thread's rate.  Below this the call keeps the GIL, as
// numpy's loops do for small arrays.
constexpr double kReleaseWork = 16384.0;

// Releases the GIL for the library's work (of `work` elements, see above)
// and forgets this thread's earlier notices; the GIL is taken back when
// the scope ends.  Nothing inside may touch a Python object.
class Unlocked {
 public:
  explicit Unlocked(double work);
  ~Unlocked();
  Unlocked(const Unlocked &) = delete;
  Unlocked &operator=(const Unlocked &) = delete;

 private:
  PyThreadState *state_;
};

// Whether the routine just called on this thread showed a notice; cheap
// enough to ask after each routine of a loop.
bool notice_shown();

// After the GIL is taken back: raises the notice this thread recorded as
// its exception (true), or does nothing (false).
bool raise_notice();

// ---- arguments ----------------------------------------------------------

// obj as an array, values untouched: an ndarray (a subclass viewed as a
// plain ndarray) without a copy, anything else through numpy's conversion
// of sequences and scalars.  Masked arrays are refused: their mask would be
// lost.  nullptr with the exception set on failure.
Ref as_array(PyObject *obj, const char *name);

// Refuses a dimension beyond the library's 32 bits (ValueError).
bool check_dimension(npy_intp n, const char *what);

// An integer argument (deg, n, rows): an int or anything with __index__,
// not a bool, from 0 to `max`.
bool integer_arg(PyObject *obj, const char *name, long long max, std::int32_t *out);

// A real scalar (alpha, beta, first, last): a float, an int that a double
// holds exactly, or a numpy real scalar of at most 64 bits.
bool real_arg(PyObject *obj, const char *name, double *out);

// The transpose argument: a bool picks "T" or "N"; a str or bytes is the
// library's own flag, passed as it stands.  `transposed` is 1, 0, or -1
// when the library will refuse the flag.
struct FlagArg {
  const char *text;
  int transposed;
  Ref holder;
};
bool flag_arg(PyObject *obj, FlagArg *out);

// Checks that a's values are exact as doubles (see the README's dtype
// rules) without converting anything.
bool check_exact_values(PyArrayObject *a, const char *name);

// a's values as a float64 array aligned and in the given numpy order
// requirement (NPY_ARRAY_C_CONTIGUOUS, NPY_ARRAY_F_CONTIGUOUS or 0 for
// any layout); a itself when nothing needs changing, otherwise an exact
// copy.  Call only after every check of a's shape.
Ref as_float64(PyArrayObject *a, const char *name, int order);

// A 1-D input of `length` elements (-1: any) as a contiguous float64 array.
Ref vector_arg(PyObject *obj, const char *name, npy_intp length = -1);

// The destination `out` (None: a new array of `shape` in `order`, 'F' or
// 'C'): a writeable float64 ndarray of that shape, contiguous in `order`
// (0: either).  Never converted.
Ref destination(PyObject *out, int nd, const npy_intp *shape, char order, const char *name,
                char new_order = 'F');

// Whether the memory of a and b may overlap (their extents meet).
bool may_overlap(PyArrayObject *a, PyArrayObject *b);
// Whether a and b are the same elements in the same layout.
bool same_elements(PyArrayObject *a, PyArrayObject *b);

// A new array like `like` (shape and contiguous order), for results that
// must not land in the destination until they are complete.
Ref scratch_like(PyArrayObject *like);
// Copies src into dest of the same shape, byte for byte.
bool copy_into(PyArrayObject *dest, PyArrayObject *src);

}  // namespace orvane_py

#endif
