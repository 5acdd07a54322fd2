// The functions of the extension module orvane._orvane, each called by its
// public wrapper in python/orvane/__init__.py with every argument in order.
#ifndef ORVANE_PYTHON_API_H
#define ORVANE_PYTHON_API_H

#include "extension.h"

namespace orvane_py {

// Refuses a call with the wrong number of arguments.
inline bool arity(const char *name, Py_ssize_t nargs, Py_ssize_t want) {
  if (nargs == want) return true;
  PyErr_Format(PyExc_TypeError, "%s() takes %zd arguments (%zd given)", name, want, nargs);
  return false;
}

#define ORVANE_PY_FUNCTIONS(X) \
  X(vini) X(vcpy) X(vswap) X(vsum) X(vsin) X(vcos) X(vprod) X(vnorm1) X(vnormmax) X(vprodt) \
  X(mini) X(mcpy) X(mcpyblock) X(msum) X(mvmul) X(mmmul) X(solve) X(polyfit) X(polyval)

#define ORVANE_PY_DECLARE(name) PyObject *api_##name(PyObject *, PyObject *const *, Py_ssize_t);
ORVANE_PY_FUNCTIONS(ORVANE_PY_DECLARE)
#undef ORVANE_PY_DECLARE

PyObject *make_routines_module();

}  // namespace orvane_py

#endif
