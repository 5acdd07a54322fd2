# Writes the bindings of the exported routines for other languages, made
# from src/orvane.exports and the checks below:
#   <dir>/vba/Orvane.bas    a VBA/VB6 module: checked wrappers over private
#                           Declare statements (CRLF lines)
#   <dir>/csharp/Orvane.cs  a C# class: checked overloads over private
#                           DllImport declarations
#
#   cmake -P cmake/bindings.cmake                      refreshes bindings/
#   cmake -DORVANE_BINDINGS_DIR=<dir> -P cmake/bindings.cmake
#
# The copies in bindings/ are committed, for users to take; a test writes
# them afresh and fails when they differ.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/routines.cmake)
if(NOT ORVANE_BINDINGS_DIR)
  set(ORVANE_BINDINGS_DIR ${CMAKE_CURRENT_LIST_DIR}/../bindings)
endif()

# ---- What each routine's arguments must satisfy ---------------------------
#
# The library knows no array's length: it reads and writes whatever its
# dimensions address.  The wrappers check, before any call, that every array
# holds that many elements, and make in the caller's language the refusals
# the library would make from the arguments alone (the flag, a destination
# that is a source, MCpyBlock's block and LPolyFit's degree).  What is left
# to the library is what depends on the values: a singular system, and work
# arrays the heap cannot give.
#
# One list per routine, in the order the checks are made (the library's
# own order for its refusals); each check is kind|field|field...:
#   holds|ARRAY|LENGTH        ARRAY holds at least LENGTH elements
#   flag|FLAG                 FLAG is one the library takes (N, n, T, t first)
#   distinct|DEST|SOURCE      DEST is not at SOURCE's address (the library's
#                             refusal of the same array)
#   apart|A|N|B|M             the first N elements of A share none with the
#                             first M of B (a rule of the contract)
#   refuse|CONDITION|CODE     the library refuses with message CODE when
#                             CONDITION holds
# Before them every dimension is checked not to be negative.  LENGTH and
# CONDITION are written in the syntax C# and VBA share, with the helpers
# both define (in 64-bit integers in C#, in doubles in VBA, so that no
# product of two dimensions wraps):
#   Area(r, c) = r*c
#   Block(rows, cols, stride) = (cols - 1)*stride + rows, 0 when empty
#   Coefficients(wGrado) = wGrado + 1
#   DiagonalEntries(r, c): MIni's pdVet, an entry for the column of each
#     element at k*(r + 1) below r*c (more than min(r, c) for c > r + 1)
#   Pick(pcFlag, plain, transposed): by the flag
set(ORVANE_CHECKS_MIni
  "holds|pdMat|Area(wNumR, wNumC)"
  "holds|pdVet|DiagonalEntries(wNumR, wNumC)")
set(ORVANE_CHECKS_MCpy
  "distinct|pdDest|pdMat"
  "flag|pcFlag"
  "holds|pdMat|Area(wDim1, wDim2)"
  "holds|pdDest|Area(wDim1, wDim2)")
set(ORVANE_CHECKS_MCpyBlock
  "flag|pcFlag"
  "refuse|wNumR > wDimS1|ErrDimension"
  "refuse|Pick(pcFlag, wNumR, wNumC) > wDimD1|ErrDimension"
  "holds|pdMat|Block(wNumR, wNumC, wDimS1)"
  "holds|pdDest|Pick(pcFlag, Block(wNumR, wNumC, wDimD1), Block(wNumC, wNumR, wDimD1))")
set(ORVANE_CHECKS_MSum
  "flag|pcFlag"
  "holds|pdMatA|Area(wNumR, wNumC)"
  "holds|pdMatB|Area(wNumR, wNumC)")
set(ORVANE_CHECKS_MVMul
  "distinct|pdDest|pdVec"
  "flag|pcFlag"
  "holds|pdMat|Area(wDimR, wDimC)"
  "holds|pdVec|Pick(pcFlag, wDimC, wDimR)"
  "holds|pdDest|Pick(pcFlag, wDimR, wDimC)")
set(ORVANE_CHECKS_MMMul
  "distinct|pdDest|pdMatA"
  "distinct|pdDest|pdMatB"
  "flag|pcFlag"
  "holds|pdMatA|Area(wDimAR, wDimAC)"
  "holds|pdMatB|Area(Pick(pcFlag, wDimAC, wDimAR), wDimBC)"
  "holds|pdDest|Area(Pick(pcFlag, wDimAR, wDimAC), wDimBC)")
set(ORVANE_CHECKS_LSolve
  "flag|pcFlag"
  "holds|pdMatA|Area(wDim, wDim)"
  "holds|pdDest|wDim")
set(ORVANE_CHECKS_LPolyFit
  "refuse|wDim < Coefficients(wGrado)|ErrDegree"
  "holds|pdTempi|wDim"
  "holds|pdVal|wDim"
  "holds|pdPoly|Coefficients(wGrado)")
set(ORVANE_CHECKS_VCpy "holds|pdVec|wDim" "holds|pdDest|wDim")
set(ORVANE_CHECKS_VSwap "holds|pdVec|wDim" "holds|pdDest|wDim")
set(ORVANE_CHECKS_VProd "holds|pdVec|wDim" "holds|pdDest|wDim")
set(ORVANE_CHECKS_VProdT
  "holds|pdVecA|wDimA"
  "holds|pdVecB|wDimB"
  "holds|MRes|Area(wDimA, wDimB)")
set(ORVANE_CHECKS_VNorm1 "holds|pdVec|wDim")
set(ORVANE_CHECKS_VNormMax "holds|pdVec|wDim")
# The coefficients are read again for every point, so the values must not
# land on them.
set(ORVANE_CHECKS_VPolyVal
  "holds|pdPoly|Coefficients(wGrado)"
  "holds|pdTempi|wDim"
  "holds|pdValori|wDim"
  "apart|pdValori|wDim|pdPoly|Coefficients(wGrado)")
set(ORVANE_CHECKS_VIni "holds|pdVet|wDim")
set(ORVANE_CHECKS_VSin "holds|pdVetX|wDim" "holds|pdVetY|wDim")
set(ORVANE_CHECKS_VCos "holds|pdVetX|wDim" "holds|pdVetY|wDim")
set(ORVANE_CHECKS_VSum "holds|pdVetA|wDim" "holds|pdVetB|wDim")

# The library's message numbers and texts, from the one table of them.
file(READ ${CMAKE_CURRENT_LIST_DIR}/../resources/messages.h orvane_messages_h)
string(REGEX MATCHALL "X\\([0-9]+, Err[A-Za-z]+, \"[^\"]*\"\\)" orvane_message_lines
       "${orvane_messages_h}")
set(orvane_message_codes)
set(orvane_message_names)
set(orvane_message_texts)
foreach(line IN LISTS orvane_message_lines)
  string(REGEX MATCH "X\\(([0-9]+), (Err[A-Za-z]+), \"(.*)\"\\)" _ "${line}")
  list(APPEND orvane_message_codes ${CMAKE_MATCH_1})
  list(APPEND orvane_message_names ${CMAKE_MATCH_2})
  list(APPEND orvane_message_texts "${CMAKE_MATCH_3}")
endforeach()
list(LENGTH orvane_message_codes orvane_message_count)
if(NOT orvane_message_count EQUAL 5)
  message(FATAL_ERROR "resources/messages.h: ${orvane_message_count} messages read, not 5")
endif()

# Every routine's checks name its own parameters, and check each array and
# flag it has: a routine added to the export list without its checks, or
# an array left unchecked, stops the generator here.
foreach(name params IN ZIP_LISTS ORVANE_EXPORT_NAMES ORVANE_EXPORT_PARAMS)
  if(NOT DEFINED ORVANE_CHECKS_${name})
    message(FATAL_ERROR "cmake/bindings.cmake: no checks for ${name}")
  endif()
  orvane_parameters("${params}" types pnames)
  set(held)
  set(flagged)
  foreach(check IN LISTS ORVANE_CHECKS_${name})
    string(REPLACE "|" ";" fields "${check}")
    list(GET fields 0 kind)
    if(kind STREQUAL "holds")
      list(GET fields 1 array)
      list(APPEND held ${array})
    elseif(kind STREQUAL "flag")
      list(GET fields 1 flag_name)
      list(APPEND flagged ${flag_name})
    elseif(NOT kind MATCHES "^(distinct|apart|refuse)$")
      message(FATAL_ERROR "cmake/bindings.cmake: ${name}: unknown check '${check}'")
    endif()
  endforeach()
  foreach(type pname IN ZIP_LISTS types pnames)
    if(type MATCHES "double\\*$")
      list(FIND held ${pname} at)
      list(REMOVE_ITEM held ${pname})
      if(at EQUAL -1)
        message(FATAL_ERROR "cmake/bindings.cmake: ${name}: no length check of ${pname}")
      endif()
    elseif(type STREQUAL "const char*")
      list(FIND flagged ${pname} at)
      list(REMOVE_ITEM flagged ${pname})
      if(at EQUAL -1)
        message(FATAL_ERROR "cmake/bindings.cmake: ${name}: no check of the flag ${pname}")
      endif()
    endif()
  endforeach()
  if(held OR flagged)
    message(FATAL_ERROR "cmake/bindings.cmake: ${name}: checks of ${held} ${flagged}, "
                        "which are not its arrays or flags, or are checked twice")
  endif()
endforeach()

# orvane_check_call(<check> <routine> <language> <out>): one check as a call
# of the helper of its kind, in C# (`Holds(pdMat, Area(...), "pdMat");`)
# or VBA (`Holds pdMat, Area(...), "pdMat", "MIni"`).  The names of the
# arrays and flags it checks follow its fields, for the messages.
function(orvane_check_call check routine language out)
  string(REPLACE "|" ";" fields "${check}")
  list(POP_FRONT fields kind)
  if(kind STREQUAL "holds" OR kind STREQUAL "flag")
    list(GET fields 0 first)
    list(APPEND fields "\"${first}\"")
  elseif(kind STREQUAL "distinct")
    list(GET fields 0 first)
    list(GET fields 1 second)
    list(APPEND fields "\"${first}\"" "\"${second}\"")
  elseif(kind STREQUAL "apart")
    list(GET fields 0 first)
    list(GET fields 2 second)
    list(APPEND fields "\"${first}\"" "\"${second}\"")
  endif()
  string(SUBSTRING "${kind}" 0 1 head)
  string(TOUPPER "${head}" head)
  string(SUBSTRING "${kind}" 1 -1 tail)
  string(JOIN ", " args ${fields})
  if(language STREQUAL "cs")
    set(${out} "${head}${tail}(${args});" PARENT_SCOPE)
  else()
    set(${out} "${head}${tail} ${args}, \"${routine}\"" PARENT_SCOPE)
  endif()
endfunction()

# ---- VBA -----------------------------------------------------------------
#
# A dimension is a 32-bit Long in both forms of Office.  The wrappers take
# whole arrays (any bounds, one or two dimensions) and pass the library the
# address of the first element, which VarPtr gives as a LongPtr in VBA7
# (pointer-sized in 32- and 64-bit Office) and as a Long in VBA6 and VB6.
# The flag goes ByVal As String (VBA passes a zero-terminated ANSI copy).
# An array is given as `array`, with @ for its name: "@() As Double" in
# the wrappers, "ByVal @ As LongPtr" in the declarations.
function(orvane_vba_parameters params array out)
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
      string(REPLACE "@" "${name}" form "${array}")
      list(APPEND list "${form}")
    endif()
  endforeach()
  string(JOIN ", " joined ${list})
  set(${out} "(${joined})" PARENT_SCOPE)
endfunction()

# Text is built with string(APPEND), whole lines at a time, and with "\n"
# line ends that become CRLF at the end: CMake lists would split lines at
# their semicolons.
set(vba [=[
Attribute VB_Name = "Orvane"
' The routines of Orvane.dll for VBA and VB6.  Made by cmake/bindings.cmake
' from src/orvane.exports, do not edit.
'
' Each routine takes whole arrays of Doubles, with any bounds, one- or
' two-dimensional (a matrix as Dim a(0 To rows - 1, 0 To cols - 1), whose
' first index varies fastest: column-major, as the library stores it).
' Flags: "N" or "T" (only the first character counts).  Dimensions are Long,
' 32 bits, in 32- and 64-bit Office alike.
'
' Before it calls the library, a routine checks its arguments and raises:
'   9  an array is not allocated, or holds fewer elements than its
'      dimensions address (the library would read or write past its end);
'   5  a dimension is negative, or an array has more than two dimensions,
'      or VPolyVal's pdValori is its pdPoly;
'   vbObjectError + 512 + n  a request the library itself refuses with its
'      message n, whose text is Err.Description: 1 a flag other than N or T,
'      2 a destination that is the same array as a source, 3 LPolyFit's
'      degree too large for the points, 4 MCpyBlock's block too large for
'      its strides.
' The library's own box (caption DLL_Error) is left for a singular system
' (LSolve, LPolyFit) and for work arrays the heap cannot give.

Option Explicit

#If VBA7 Then
]=])
set(vba_old "#Else\n")
foreach(name ordinal bytes result params IN ZIP_LISTS ORVANE_EXPORT_NAMES
        ORVANE_EXPORT_ORDINALS ORVANE_EXPORT_BYTES ORVANE_EXPORT_RESULTS ORVANE_EXPORT_PARAMS)
  if(result STREQUAL "double")
    set(kind Function)
    set(returns " As Double")
  else()
    set(kind Sub)
    set(returns "")
  endif()
  foreach(branch new old)
    if(branch STREQUAL "new")
      set(pointer LongPtr)
      set(declare "Private Declare PtrSafe")
    else()
      set(pointer Long)
      set(declare "Private Declare")
    endif()
    orvane_vba_parameters("${params}" "ByVal @ As ${pointer}" vba_params)
    set(line "${declare} ${kind} Native${name} Lib \"Orvane.dll\" Alias \"${name}\" ${vba_params}${returns} ' ordinal ${ordinal}, ${bytes} bytes of arguments on 32-bit Windows\n")
    if(branch STREQUAL "new")
      string(APPEND vba "${line}")
    else()
      string(APPEND vba_old "${line}")
    endif()
  endforeach()
endforeach()
string(APPEND vba "${vba_old}#End If\n\n")

string(APPEND vba "' The library's message numbers (resources/messages.h).\n")
foreach(code mname IN ZIP_LISTS orvane_message_codes orvane_message_names)
  string(APPEND vba "Private Const ${mname} As Long = ${code}\n")
endforeach()
string(APPEND vba "\nPrivate Function Message(ByVal code As Long) As String\n    Select Case code\n")
foreach(mname text IN ZIP_LISTS orvane_message_names orvane_message_texts)
  string(APPEND vba "    Case ${mname}: Message = \"${text}\"\n")
endforeach()
string(APPEND vba "    End Select\nEnd Function\n")
string(APPEND vba [=[

' A refusal the library would make, raised with its number and text.
Private Sub Refuse(ByVal refused As Boolean, ByVal code As Long, ByVal sRoutine As String)
    If refused Then Err.Raise vbObjectError + 512 + code, "Orvane." & sRoutine, Message(code)
End Sub

' The library would take a negative dimension for 0; it is a mistake.
Private Sub NotNegative(ByVal w As Long, ByVal sName As String, ByVal sRoutine As String)
    If w < 0 Then Err.Raise 5, "Orvane." & sRoutine, sName & " = " & w & " is negative"
End Sub

' Only the first character counts, as in the library.
Private Sub Flag(ByVal pcFlag As String, ByVal sName As String, ByVal sRoutine As String)
    Select Case Left$(pcFlag, 1)
    Case "N", "n", "T", "t"
    Case Else
        Refuse True, ErrFlag, sRoutine
    End Select
End Sub

Private Function Pick(ByVal pcFlag As String, ByVal plain As Double, ByVal transposed As Double) As Double
    If Left$(pcFlag, 1) = "T" Or Left$(pcFlag, 1) = "t" Then Pick = transposed Else Pick = plain
End Function

Private Function Area(ByVal rows As Double, ByVal cols As Double) As Double
    Area = rows * cols
End Function

' A block of cols columns of rows elements, stride apart.
Private Function Block(ByVal rows As Double, ByVal cols As Double, ByVal stride As Double) As Double
    If rows > 0 And cols > 0 Then Block = (cols - 1) * stride + rows Else Block = 0
End Function

Private Function Coefficients(ByVal wGrado As Double) As Double
    Coefficients = wGrado + 1
End Function

' MIni writes pdVet(column) at the indices k * (rows + 1) below rows * cols.
' The quotients are of integers below 2^53, where Int of the quotient of
' two doubles is exact.
Private Function DiagonalEntries(ByVal rows As Double, ByVal cols As Double) As Double
    Dim k As Double
    If rows = 0 Or cols = 0 Then Exit Function
    k = Int((rows * cols - 1) / (rows + 1))
    DiagonalEntries = k + Int(k / rows) + 1
End Function

' The number of dimensions of an array, 0 for one never allocated.
Private Function Rank(a() As Double) As Long
    Dim r As Long, b As Long
    On Error GoTo Done
    Do
        b = LBound(a, r + 1)
        r = r + 1
    Loop
Done:
    Rank = r
End Function

Private Sub Holds(a() As Double, ByVal need As Double, ByVal sName As String, ByVal sRoutine As String)
    Dim have As Double
    Select Case Rank(a)
    Case 0
        Err.Raise 9, "Orvane." & sRoutine, sName & " is not allocated"
    Case 1
        have = CDbl(UBound(a, 1)) - LBound(a, 1) + 1
    Case 2
        have = (CDbl(UBound(a, 1)) - LBound(a, 1) + 1) * (CDbl(UBound(a, 2)) - LBound(a, 2) + 1)
    Case Else
        Err.Raise 5, "Orvane." & sRoutine, sName & " has more than two dimensions"
    End Select
    If have < need Then
        Err.Raise 9, "Orvane." & sRoutine, sName & " holds " & have & " elements, fewer than the " & _
                  need & " its dimensions address"
    End If
End Sub

' The address of an array's first element, which the library is given.
#If VBA7 Then
Private Function First(a() As Double) As LongPtr
#Else
Private Function First(a() As Double) As Long
#End If
    If Rank(a) = 1 Then
        First = VarPtr(a(LBound(a, 1)))
    Else
        First = VarPtr(a(LBound(a, 1), LBound(a, 2)))
    End If
End Function

' The library refuses a destination at a source's address.  An array not
' allocated is left to Holds.
Private Sub Distinct(dest() As Double, source() As Double, ByVal sDest As String, _
                     ByVal sSource As String, ByVal sRoutine As String)
    If Rank(dest) = 0 Or Rank(source) = 0 Then Exit Sub
    If First(dest) = First(source) Then Refuse True, ErrSameArray, sRoutine
End Sub

' Two arrays of VBA share elements only when they are one array.
Private Sub Apart(a() As Double, ByVal n As Double, b() As Double, ByVal m As Double, _
                  ByVal sA As String, ByVal sB As String, ByVal sRoutine As String)
    If n > 0 And m > 0 Then
        If First(a) = First(b) Then
            Err.Raise 5, "Orvane." & sRoutine, sA & " must not share elements with " & sB
        End If
    End If
End Sub
]=])

foreach(name ordinal result params IN ZIP_LISTS ORVANE_EXPORT_NAMES
        ORVANE_EXPORT_ORDINALS ORVANE_EXPORT_RESULTS ORVANE_EXPORT_PARAMS)
  orvane_parameters("${params}" types pnames)
  set(args)
  set(body)
  foreach(type pname IN ZIP_LISTS types pnames)
    if(type MATCHES "double\\*$")
      list(APPEND args "First(${pname})")
    else()
      list(APPEND args ${pname})
    endif()
    if(type STREQUAL "int32_t")
      string(APPEND body "    NotNegative ${pname}, \"${pname}\", \"${name}\"\n")
    endif()
  endforeach()
  foreach(check IN LISTS ORVANE_CHECKS_${name})
    orvane_check_call("${check}" ${name} vba call)
    string(APPEND body "    ${call}\n")
  endforeach()
  orvane_vba_parameters("${params}" "@() As Double" joined)
  string(JOIN ", " passed ${args})
  if(result STREQUAL "double")
    string(APPEND vba "\n' Ordinal ${ordinal}.\nPublic Function ${name}${joined} As Double\n${body}"
                      "    ${name} = Native${name}(${passed})\nEnd Function\n")
  else()
    string(APPEND vba "\n' Ordinal ${ordinal}.\nPublic Sub ${name}${joined}\n${body}"
                      "    Native${name} ${passed}\nEnd Sub\n")
  endif()
endforeach()
string(REPLACE "\n" "\r\n" vba "${vba}")
file(WRITE ${ORVANE_BINDINGS_DIR}/vba/Orvane.bas "${vba}")

# ---- C# ------------------------------------------------------------------
#
# Each routine twice: on arrays (double[]) and on spans (ReadOnlySpan<double>
# for what it reads, Span<double> for what it writes, so that a.AsSpan(k)
# passes the part from element k on).  Spans are compiled where the runtime
# has them: .NET Core and .NET 5 on, and with ORVANE_SPAN defined (mono,
# and .NET Framework with the System.Memory package).  Under both, private
# DllImport declarations: double[] for the arrays, ref double for the
# spans' first elements.  Winapi is the platform's convention: __stdcall
# for the 32-bit DLL, the only convention on 64-bit Windows, cdecl on
# Linux, as ORVANE_CALL in the header.
function(orvane_cs_parameters params form out)
  orvane_parameters("${params}" types names)
  set(list)
  foreach(type name IN ZIP_LISTS types names)
    if(type STREQUAL "double")
      list(APPEND list "double ${name}")
    elseif(type STREQUAL "int32_t")
      list(APPEND list "int ${name}")
    elseif(type STREQUAL "const char*")
      if(form MATCHES "^native")
        list(APPEND list "[MarshalAs(UnmanagedType.LPStr)] string ${name}")
      else()
        list(APPEND list "string ${name}")
      endif()
    elseif(form STREQUAL "native_ref")
      list(APPEND list "ref double ${name}")
    elseif(form STREQUAL "span")
      if(type STREQUAL "const double*")
        list(APPEND list "ReadOnlySpan<double> ${name}")
      else()
        list(APPEND list "Span<double> ${name}")
      endif()
    elseif(form STREQUAL "native_array")
      if(type STREQUAL "const double*")
        list(APPEND list "[In] double[] ${name}")
      else()
        list(APPEND list "[In, Out] double[] ${name}")
      endif()
    else()
      list(APPEND list "double[] ${name}")
    endif()
  endforeach()
  string(JOIN ", " joined ${list})
  set(${out} "(${joined})" PARENT_SCOPE)
endfunction()

set(cs [=[
// The routines of Orvane.dll for C#.  Made by cmake/bindings.cmake from
// src/orvane.exports, do not edit.
//
// Each routine takes whole arrays (double[]) or spans: ReadOnlySpan<double>
// for what it reads, Span<double> for what it writes, so that a.AsSpan(k)
// passes the part of a from element k on (a block inside a matrix).  Spans
// are compiled on .NET Core and .NET 5 on, and wherever ORVANE_SPAN is
// defined (mono; .NET Framework with the System.Memory package).  Matrices
// are column-major: a flat array, element (r, c) at r + rows * c.
// Flags: "N" or "T" (only the first character counts).
//
// Before it calls the library, a routine checks its arguments and throws:
//   ArgumentNullException        an array or the flag is null;
//   ArgumentOutOfRangeException  a dimension is negative;
//   ArgumentException            an array holds fewer elements than its
//       dimensions address (the library would read or write past its end),
//       VPolyVal's values would overlap its coefficients, or the library
//       itself would refuse the request; the message is then the library's
//       text: a flag other than N or T, a destination that is the same
//       array as a source, LPolyFit's degree too large for the points,
//       MCpyBlock's block too large for its strides.
// The library's own notice (caption DLL_Error) is left for a singular
// system (LSolve, LPolyFit) and for work arrays the heap cannot give.
//
// On Linux the library is liborvane.so.1: map Orvane.dll to it (mono: a
// <dllmap> in the program's .config file, .NET: NativeLibrary).
#if NETCOREAPP || NETSTANDARD2_1_OR_GREATER
#define ORVANE_SPAN
#endif
using System;
using System.Runtime.InteropServices;

public static class Orvane
{
    public const string Library = "Orvane.dll";
]=])

foreach(name ordinal result params IN ZIP_LISTS ORVANE_EXPORT_NAMES
        ORVANE_EXPORT_ORDINALS ORVANE_EXPORT_RESULTS ORVANE_EXPORT_PARAMS)
  orvane_parameters("${params}" types pnames)
  set(dims)
  set(nulls)
  set(array_args)
  set(span_args)
  foreach(type pname IN ZIP_LISTS types pnames)
    if(type MATCHES "double\\*$")
      string(APPEND nulls "        NotNull(${pname}, \"${pname}\");\n")
      list(APPEND array_args ${pname})
      list(APPEND span_args "ref MemoryMarshal.GetReference(${pname})")
    else()
      list(APPEND array_args ${pname})
      list(APPEND span_args ${pname})
      if(type STREQUAL "int32_t")
        string(APPEND dims "        NotNegative(${pname}, \"${pname}\");\n")
      endif()
    endif()
  endforeach()
  set(checks "")
  foreach(check IN LISTS ORVANE_CHECKS_${name})
    orvane_check_call("${check}" ${name} cs call)
    string(APPEND checks "        ${call}\n")
  endforeach()
  set(return "")
  if(result STREQUAL "double")
    set(return "return ")
  endif()
  string(JOIN ", " array_call ${array_args})
  string(JOIN ", " span_call ${span_args})
  orvane_cs_parameters("${params}" array array_params)
  orvane_cs_parameters("${params}" span span_params)
  string(APPEND cs "\n    // Ordinal ${ordinal}.\n"
                   "    public static ${result} ${name}${array_params}\n    {\n"
                   "${nulls}${dims}${checks}"
                   "        ${return}Native.${name}(${array_call});\n    }\n"
                   "#if ORVANE_SPAN\n"
                   "    public static ${result} ${name}${span_params}\n    {\n"
                   "${dims}${checks}"
                   "        ${return}Native.${name}(${span_call});\n    }\n"
                   "#endif\n")
endforeach()

string(APPEND cs "\n    // ---- The checks, made before any call of the library ----\n\n"
                 "    // The library's message numbers and texts (resources/messages.h).\n")
foreach(code mname IN ZIP_LISTS orvane_message_codes orvane_message_names)
  string(APPEND cs "    const int ${mname} = ${code};\n")
endforeach()
string(APPEND cs "    static readonly string[] Messages = {\n        null")
foreach(text IN LISTS orvane_message_texts)
  string(APPEND cs ",\n        \"${text}\"")
endforeach()
string(APPEND cs "\n    };\n")
string(APPEND cs [=[

    static void NotNull(object a, string name)
    {
        if (a == null) throw new ArgumentNullException(name);
    }

    // The library would take a negative dimension for 0; it is a mistake.
    static void NotNegative(int w, string name)
    {
        if (w < 0) throw new ArgumentOutOfRangeException(name, w, name + " is negative");
    }

    // A refusal the library would make, with its text.
    static void Refuse(bool refused, int code)
    {
        if (refused) throw new ArgumentException(Messages[code]);
    }

    // Only the first character counts, as in the library.
    static void Flag(string pcFlag, string name)
    {
        if (pcFlag == null) throw new ArgumentNullException(name);
        if (pcFlag.Length == 0 || "NnTt".IndexOf(pcFlag[0]) < 0)
            throw new ArgumentException(Messages[ErrFlag], name);
    }

    static long Pick(string pcFlag, long plain, long transposed)
    {
        return pcFlag[0] == 'T' || pcFlag[0] == 't' ? transposed : plain;
    }

    static long Area(long rows, long cols)
    {
        return rows * cols;
    }

    // A block of cols columns of rows elements, stride apart.
    static long Block(long rows, long cols, long stride)
    {
        return rows > 0 && cols > 0 ? (cols - 1) * stride + rows : 0;
    }

    static long Coefficients(long wGrado)
    {
        return wGrado + 1;
    }

    // MIni writes pdVet[column] at the indices k * (rows + 1) below rows * cols.
    static long DiagonalEntries(long rows, long cols)
    {
        if (rows == 0 || cols == 0) return 0;
        long k = (rows * cols - 1) / (rows + 1);
        return k + k / rows + 1;
    }

    static string Short(string name, int length, long need)
    {
        return name + " holds " + length + " elements, fewer than the " + need +
               " its dimensions address";
    }

    static void Holds(double[] a, long need, string name)
    {
        if (a.Length < need) throw new ArgumentException(Short(name, a.Length, need), name);
    }

    // The library refuses a destination at a source's address.
    static void Distinct(double[] dest, double[] source, string destName, string sourceName)
    {
        if (ReferenceEquals(dest, source)) throw new ArgumentException(Messages[ErrSameArray], destName);
    }

    // Two arrays share elements only when they are one array.
    static void Apart(double[] a, long n, double[] b, long m, string aName, string bName)
    {
        if (ReferenceEquals(a, b) && n > 0 && m > 0)
            throw new ArgumentException(aName + " must not share elements with " + bName, aName);
    }
#if ORVANE_SPAN

    static void Holds(ReadOnlySpan<double> a, long need, string name)
    {
        if (a.Length < need) throw new ArgumentException(Short(name, a.Length, need), name);
    }

    // Spans compare equal when they start at one address and are as long.
    static void Distinct(ReadOnlySpan<double> dest, ReadOnlySpan<double> source, string destName,
                         string sourceName)
    {
        if (dest.Slice(0, 0) == source.Slice(0, 0))
            throw new ArgumentException(Messages[ErrSameArray], destName);
    }

    // After Holds, so the lengths fit.
    static void Apart(ReadOnlySpan<double> a, long n, ReadOnlySpan<double> b, long m, string aName,
                      string bName)
    {
        if (a.Slice(0, (int)n).Overlaps(b.Slice(0, (int)m)))
            throw new ArgumentException(aName + " must not share elements with " + bName, aName);
    }
#endif

    // The library's routines, called only once the checks above passed.
    static class Native
    {
]=])
foreach(name ordinal result params IN ZIP_LISTS ORVANE_EXPORT_NAMES
        ORVANE_EXPORT_ORDINALS ORVANE_EXPORT_RESULTS ORVANE_EXPORT_PARAMS)
  set(import "        [DllImport(Library, EntryPoint = \"${name}\", ExactSpelling = true, CallingConvention = CallingConvention.Winapi)]\n")
  orvane_cs_parameters("${params}" native_array array_params)
  orvane_cs_parameters("${params}" native_ref ref_params)
  string(APPEND cs "${import}        internal static extern ${result} ${name}${array_params};\n"
                   "#if ORVANE_SPAN\n"
                   "${import}        internal static extern ${result} ${name}${ref_params};\n"
                   "#endif\n")
endforeach()
string(APPEND cs "    }\n}\n")
file(WRITE ${ORVANE_BINDINGS_DIR}/csharp/Orvane.cs "${cs}")
