# Writes the declarations of the exported routines for other languages,
# made from src/orvane.exports:
#   <dir>/vba/Orvane.bas    a VBA/VB6 module of Declare statements (CRLF lines)
#   <dir>/csharp/Orvane.cs  a C# class of DllImport declarations
#
#   cmake -P cmake/bindings.cmake                      refreshes bindings/
#   cmake -DORVANE_BINDINGS_DIR=<dir> -P cmake/bindings.cmake
#
# The copies in bindings/ are committed, for users to take; a test writes
# them afresh and fails when they differ.
include(${CMAKE_CURRENT_LIST_DIR}/routines.cmake)
if(NOT ORVANE_BINDINGS_DIR)
  set(ORVANE_BINDINGS_DIR ${CMAKE_CURRENT_LIST_DIR}/../bindings)
endif()

set(crlf "\r\n")

# VBA.  A dimension is a 32-bit Long in both forms of Office; no argument
# is a pointer-sized integer, so LongPtr has no place here.  An array goes
# as its first element ByRef (VBA passes that element's address), the flag
# ByVal As String (VBA passes a zero-terminated ANSI copy).
function(orvane_vba_parameters params out)
  orvane_parameters("${params}" types names)
  set(list)
  foreach(type name IN ZIP_LISTS types names)
    if(type STREQUAL "double")
      list(APPEND list "ByVal ${name} As Double")
    elseif(type STREQUAL "int32_t")
      list(APPEND list "ByVal ${name} As Long")
    elseif(type STREQUAL "const char*")
      list(APPEND list "ByVal ${name} As String")
    else()
      list(APPEND list "ByRef ${name} As Double")
    endif()
  endforeach()
  string(JOIN ", " joined ${list})
  set(${out} "(${joined})" PARENT_SCOPE)
endfunction()

# Text is built with string(APPEND), one quoted line at a time: CMake lists
# would split lines at their semicolons.
set(vba "")
foreach(line
    "Attribute VB_Name = \"Orvane\""
    "' The routines of Orvane.dll for VBA and VB6.  Made by cmake/bindings.cmake"
    "' from src/orvane.exports, do not edit."
    "'"
    "' Arrays: pass the first element, ByRef: VCpy 2#, x(0), y(0), n.  An element"
    "' further in passes the part from there on: a block inside a matrix is"
    "' MCpyBlock \"N\", 1#, a(r + lda * c), lda, rows, cols, d(0), ldd."
    "' Matrices are column-major (a(r + rows * c) holds row r, column c)."
    "' Flags: \"N\" or \"T\" (only the first character counts)."
    "' Dimensions are Long, 32 bits, in 32- and 64-bit Office alike."
    "' A refused request shows a box with the caption DLL_Error and returns.")
  string(APPEND vba "${line}${crlf}")
endforeach()
string(APPEND vba "${crlf}Option Explicit${crlf}${crlf}")
set(vba_new "#If VBA7 Then${crlf}")
set(vba_old "#Else${crlf}")
foreach(name ordinal bytes result params IN ZIP_LISTS ORVANE_EXPORT_NAMES
        ORVANE_EXPORT_ORDINALS ORVANE_EXPORT_BYTES ORVANE_EXPORT_RESULTS ORVANE_EXPORT_PARAMS)
  orvane_vba_parameters("${params}" vba_params)
  if(result STREQUAL "double")
    set(kind Function)
    set(returns " As Double")
  else()
    set(kind Sub)
    set(returns "")
  endif()
  set(tail "${vba_params}${returns} ' ordinal ${ordinal}, ${bytes} bytes of arguments on 32-bit Windows${crlf}")
  string(APPEND vba_new "Public Declare PtrSafe ${kind} ${name} Lib \"Orvane.dll\" ${tail}")
  string(APPEND vba_old "Public Declare ${kind} ${name} Lib \"Orvane.dll\" ${tail}")
endforeach()
string(APPEND vba "${vba_new}${vba_old}#End If${crlf}")
file(WRITE ${ORVANE_BINDINGS_DIR}/vba/Orvane.bas "${vba}")

# C#.  Each routine twice: with double[] for whole arrays, and with ref
# double for an array that starts at an element (ref a[k]).  Winapi is the
# platform's convention: __stdcall for the 32-bit DLL, the only convention
# on 64-bit Windows, cdecl on Linux, as ORVANE_CALL in the header.
function(orvane_cs_parameters params form out)
  orvane_parameters("${params}" types names)
  set(list)
  foreach(type name IN ZIP_LISTS types names)
    if(type STREQUAL "double")
      list(APPEND list "double ${name}")
    elseif(type STREQUAL "int32_t")
      list(APPEND list "int ${name}")
    elseif(type STREQUAL "const char*")
      list(APPEND list "[MarshalAs(UnmanagedType.LPStr)] string ${name}")
    elseif(form STREQUAL "ref")
      list(APPEND list "ref double ${name}")
    elseif(type STREQUAL "const double*")
      list(APPEND list "[In] double[] ${name}")
    else()
      list(APPEND list "[In, Out] double[] ${name}")
    endif()
  endforeach()
  string(JOIN ", " joined ${list})
  set(${out} "(${joined})" PARENT_SCOPE)
endfunction()

set(cs "")
foreach(line
    "// The routines of Orvane.dll for C#.  Made by cmake/bindings.cmake from"
    "// src/orvane.exports, do not edit."
    "//"
    "// Arrays: a double[] passes its first element, ref a[k] the part from"
    "// element k on (a block inside a matrix).  Matrices are column-major."
    "// Flags: \"N\" or \"T\" (only the first character counts).  A refused request"
    "// shows a box with the caption DLL_Error and returns."
    "// On Linux the library is liborvane.so.1: map Orvane.dll to it (mono: a"
    "// <dllmap> in the program's .config file, .NET: NativeLibrary)."
    "using System.Runtime.InteropServices;"
    ""
    "public static class Orvane"
    "{"
    "    public const string Library = \"Orvane.dll\";")
  string(APPEND cs "${line}\n")
endforeach()
foreach(name ordinal result params IN ZIP_LISTS ORVANE_EXPORT_NAMES
        ORVANE_EXPORT_ORDINALS ORVANE_EXPORT_RESULTS ORVANE_EXPORT_PARAMS)
  string(APPEND cs "\n    // Ordinal ${ordinal}.\n")
  foreach(form array ref)
    orvane_cs_parameters("${params}" ${form} cs_params)
    string(APPEND cs
           "    [DllImport(Library, EntryPoint = \"${name}\", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]\n"
           "    public static extern ${result} ${name}${cs_params};\n")
  endforeach()
endforeach()
string(APPEND cs "}\n")
file(WRITE ${ORVANE_BINDINGS_DIR}/csharp/Orvane.cs "${cs}")
