// The extension module orvane._orvane: the library's objects, with the
// Python notice layer (src/platform/python) in place of the Linux one, and
// the functions the package's wrappers call.
#define ORVANE_NUMPY_IMPORT
#include "api.h"
#include "messages.h"

namespace orvane_py {

PyObject *offset_growth_limit();

namespace {

#define ORVANE_PY_METHOD(name) \
  {#name, reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(api_##name)), \
   METH_FASTCALL, nullptr},
PyMethodDef kMethods[] = {ORVANE_PY_FUNCTIONS(ORVANE_PY_METHOD){nullptr, nullptr, 0, nullptr}};
#undef ORVANE_PY_METHOD

PyModuleDef module_def = {PyModuleDef_HEAD_INIT,
                          "orvane._orvane",
                          "The compiled core of orvane: use the functions of the package.",
                          -1,
                          kMethods,
                          nullptr,
                          nullptr,
                          nullptr,
                          nullptr};

// The exception classes of orvane._errors, by message code, and the
// warnings the fits give.
bool set_up_classes() {
  Ref errors(PyImport_ImportModule("orvane._errors"));
  Ref ma(PyImport_ImportModule("numpy.ma"));
  Ref numpy(PyImport_ImportModule("numpy"));
  if (!errors || !ma || !numpy) return false;
  Ref by_code(PyObject_GetAttrString(errors.get(), "BY_CODE"));
  if (!by_code) return false;
  for (int code = 0; code <= 5; ++code) {
    classes.refusal[code] = PyDict_GetItemWithError(by_code.get(), Ref(PyLong_FromLong(code)).get());
    if (classes.refusal[code] == nullptr) {
      if (!PyErr_Occurred()) PyErr_Format(PyExc_ImportError, "orvane._errors: no class for %d", code);
      return false;
    }
    Py_INCREF(classes.refusal[code]);
  }
  classes.conditioning_warning = PyObject_GetAttrString(errors.get(), "ConditioningWarning");
  classes.masked_array = PyObject_GetAttrString(ma.get(), "MaskedArray");
  // numpy 1.25 moved RankWarning into numpy.exceptions.
  Ref exceptions(PyImport_ImportModule("numpy.exceptions"));
  if (!exceptions) PyErr_Clear();
  classes.rank_warning = PyObject_GetAttrString(exceptions ? exceptions.get() : numpy.get(),
                                                "RankWarning");
  return classes.conditioning_warning && classes.masked_array && classes.rank_warning;
}

// The message table as (code, text) pairs, for the exceptions' texts.
PyObject *message_table() {
  return Py_BuildValue("("
#define ORVANE_PY_FORMAT(id, name, text) "(is)"
                       ORVANE_MESSAGES(ORVANE_PY_FORMAT)
#undef ORVANE_PY_FORMAT
                       ")"
#define ORVANE_PY_PAIR(id, name, text) , id, text
                       ORVANE_MESSAGES(ORVANE_PY_PAIR)
#undef ORVANE_PY_PAIR
  );
}

}  // namespace

}  // namespace orvane_py

PyMODINIT_FUNC PyInit__orvane() {
  import_array();
  using namespace orvane_py;
  Ref module(PyModule_Create(&module_def));
  if (!module || !set_up_classes()) return nullptr;
  Ref routines(make_routines_module());
  if (!routines || PyModule_AddObject(module.get(), "routines", routines.get()) < 0) return nullptr;
  routines.release();
  if (PyModule_AddObject(module.get(), "messages", message_table()) < 0 ||
      PyModule_AddObject(module.get(), "OFFSET_GROWTH_LIMIT", offset_growth_limit()) < 0 ||
      PyModule_AddStringConstant(module.get(), "version", ORVANE_VERSION) < 0)
    return nullptr;
  return module.release();
}
