# The Python extension's table of the exported routines, made from
# src/orvane.exports: one function per routine for orvane.routines, taking
# the routine's parameters in order, checking each argument and every
# array's length against what the routine's dimensions address, and
# calling the routine (with the GIL released when the arrays address enough
# elements).
#
#   orvane_generate_python_routines(<file>)   (from python/CMakeLists.txt)
#
# The library knows no lengths, so how many elements of each array a call
# addresses is stated here, once per array parameter, as a C++ expression
# in the routine's parameters (the helpers count, area, block, transposed,
# mini_entries and coefficients are python/src/routines.cpp's).  A routine of
# the export list with an array missing here fails the configure step.
if(NOT DEFINED ORVANE_EXPORT_NAMES)
  include(${CMAKE_CURRENT_LIST_DIR}/routines.cmake)
endif()

set(ORVANE_PY_EXTENT_MIni_pdMat "area(wNumR, wNumC)")
set(ORVANE_PY_EXTENT_MIni_pdVet "mini_entries(wNumR, wNumC)")
set(ORVANE_PY_EXTENT_MCpy_pdMat "area(wDim1, wDim2)")
set(ORVANE_PY_EXTENT_MCpy_pdDest "area(wDim1, wDim2)")
set(ORVANE_PY_EXTENT_MCpyBlock_pdMat "block(wNumR, wNumC, wDimS1)")
set(ORVANE_PY_EXTENT_MCpyBlock_pdDest
    "transposed(pcFlag) ? block(wNumC, wNumR, wDimD1) : block(wNumR, wNumC, wDimD1)")
set(ORVANE_PY_EXTENT_MSum_pdMatA "area(wNumR, wNumC)")
set(ORVANE_PY_EXTENT_MSum_pdMatB "area(wNumR, wNumC)")
set(ORVANE_PY_EXTENT_MVMul_pdMat "area(wDimR, wDimC)")
set(ORVANE_PY_EXTENT_MVMul_pdVec "count(transposed(pcFlag) ? wDimR : wDimC)")
set(ORVANE_PY_EXTENT_MVMul_pdDest "count(transposed(pcFlag) ? wDimC : wDimR)")
set(ORVANE_PY_EXTENT_MMMul_pdMatA "area(wDimAR, wDimAC)")
set(ORVANE_PY_EXTENT_MMMul_pdMatB "area(transposed(pcFlag) ? wDimAR : wDimAC, wDimBC)")
set(ORVANE_PY_EXTENT_MMMul_pdDest "area(transposed(pcFlag) ? wDimAC : wDimAR, wDimBC)")
set(ORVANE_PY_EXTENT_LSolve_pdMatA "area(wDim, wDim)")
set(ORVANE_PY_EXTENT_LSolve_pdDest "count(wDim)")
set(ORVANE_PY_EXTENT_LPolyFit_pdTempi "count(wDim)")
set(ORVANE_PY_EXTENT_LPolyFit_pdVal "count(wDim)")
set(ORVANE_PY_EXTENT_LPolyFit_pdPoly "coefficients(wGrado)")
set(ORVANE_PY_EXTENT_VCpy_pdVec "count(wDim)")
set(ORVANE_PY_EXTENT_VCpy_pdDest "count(wDim)")
set(ORVANE_PY_EXTENT_VSwap_pdVec "count(wDim)")
set(ORVANE_PY_EXTENT_VSwap_pdDest "count(wDim)")
set(ORVANE_PY_EXTENT_VProd_pdVec "count(wDim)")
set(ORVANE_PY_EXTENT_VProd_pdDest "count(wDim)")
set(ORVANE_PY_EXTENT_VProdT_pdVecA "count(wDimA)")
set(ORVANE_PY_EXTENT_VProdT_pdVecB "count(wDimB)")
set(ORVANE_PY_EXTENT_VProdT_MRes "area(wDimA, wDimB)")
set(ORVANE_PY_EXTENT_VNorm1_pdVec "count(wDim)")
set(ORVANE_PY_EXTENT_VNormMax_pdVec "count(wDim)")
set(ORVANE_PY_EXTENT_VPolyVal_pdPoly "coefficients(wGrado)")
set(ORVANE_PY_EXTENT_VPolyVal_pdTempi "count(wDim)")
set(ORVANE_PY_EXTENT_VPolyVal_pdValori "count(wDim)")
set(ORVANE_PY_EXTENT_VIni_pdVet "count(wDim)")
set(ORVANE_PY_EXTENT_VSin_pdVetX "count(wDim)")
set(ORVANE_PY_EXTENT_VSin_pdVetY "count(wDim)")
set(ORVANE_PY_EXTENT_VCos_pdVetX "count(wDim)")
set(ORVANE_PY_EXTENT_VCos_pdVetY "count(wDim)")
set(ORVANE_PY_EXTENT_VSum_pdVetA "count(wDim)")
set(ORVANE_PY_EXTENT_VSum_pdVetB "count(wDim)")

function(orvane_generate_python_routines file)
  set(code "// Made by cmake/bindings_python.cmake from src/orvane.exports, do not edit.\n")
  set(table "")
  foreach(name ordinal result params IN ZIP_LISTS ORVANE_EXPORT_NAMES ORVANE_EXPORT_ORDINALS
          ORVANE_EXPORT_RESULTS ORVANE_EXPORT_PARAMS)
    orvane_parameters("${params}" types names)
    list(LENGTH names arity)
    set(declare "")
    set(read "")
    set(cover "")
    set(index 0)
    foreach(type pname IN ZIP_LISTS types names)
      if(type STREQUAL "double")
        string(APPEND declare "  double ${pname};\n")
        string(APPEND read "      !call.real(${index}, \"${pname}\", &${pname}) ||\n")
      elseif(type STREQUAL "int32_t")
        string(APPEND declare "  std::int32_t ${pname};\n")
        string(APPEND read "      !call.dimension(${index}, \"${pname}\", &${pname}) ||\n")
      elseif(type STREQUAL "const char*")
        string(APPEND declare "  const char *${pname};\n")
        string(APPEND read "      !call.flag(${index}, \"${pname}\", &${pname}) ||\n")
      else()
        set(extent "${ORVANE_PY_EXTENT_${name}_${pname}}")
        if(extent STREQUAL "")
          message(FATAL_ERROR "cmake/bindings_python.cmake: no extent for ${pname} of ${name}")
        endif()
        if(type STREQUAL "double*")
          set(writable true)
        else()
          set(writable false)
        endif()
        string(APPEND declare "  ${type} ${pname};\n  std::int64_t ${pname}_length;\n")
        string(APPEND read "      !call.array(${index}, \"${pname}\", ${writable}, &${pname}, &${pname}_length) ||\n")
        string(APPEND cover "      !call.covers(\"${pname}\", ${pname}_length, ${extent}) ||\n")
      endif()
      math(EXPR index "${index} + 1")
    endforeach()
    string(JOIN ", " arguments ${names})
    if(result STREQUAL "double")
      set(invoke "  double value = 0.0;\n  call.run([&] { value = ::${name}(${arguments}); });\n  return call.finish(value);\n")
    else()
      set(invoke "  call.run([&] { ::${name}(${arguments}); });\n  return call.finish();\n")
    endif()
    string(APPEND code
      "\nstatic PyObject *routine_${name}(PyObject *, PyObject *const *args, Py_ssize_t nargs) {\n"
      "  RoutineCall call(\"${name}\", args, nargs, ${arity});\n"
      "${declare}"
      "  if (!call ||\n${read}${cover}      false)\n    return nullptr;\n"
      "${invoke}}\n")
    string(JOIN ", " shown ${names})
    string(APPEND table
      "    {\"${name}\", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(routine_${name})), METH_FASTCALL,\n"
      "     \"${name}(${shown})\\n--\\n\\n${result} ${name}${params}; ordinal ${ordinal}.\"},\n")
  endforeach()
  string(APPEND code "\nstatic PyMethodDef kRoutineMethods[] = {\n${table}    {nullptr, nullptr, 0, nullptr}};\n")
  file(GENERATE OUTPUT ${file} CONTENT "${code}")
endfunction()
