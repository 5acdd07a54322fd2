# The exported routines, read from src/orvane.exports: the one list of
# names, ordinals, argument bytes and signatures.  Everything else that names
# the 19 routines is made from it by orvane_generate_routine_files() and, for
# other languages, by cmake/bindings.cmake (which includes this file in
# script mode, where only the lists below are made).
set(ORVANE_EXPORTS_FILE ${CMAKE_CURRENT_LIST_DIR}/../src/orvane.exports)
get_filename_component(ORVANE_EXPORTS_FILE ${ORVANE_EXPORTS_FILE} ABSOLUTE)
if(NOT CMAKE_SCRIPT_MODE_FILE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ORVANE_EXPORTS_FILE})
endif()

# Parallel lists in ordinal order: ORVANE_EXPORT_NAMES, ORVANE_EXPORT_ORDINALS,
# ORVANE_EXPORT_BYTES, ORVANE_EXPORT_RESULTS (void or double) and
# ORVANE_EXPORT_PARAMS (the parenthesised parameter list, C syntax).
set(ORVANE_EXPORT_NAMES)
set(ORVANE_EXPORT_ORDINALS)
set(ORVANE_EXPORT_BYTES)
set(ORVANE_EXPORT_RESULTS)
set(ORVANE_EXPORT_PARAMS)
file(STRINGS ${ORVANE_EXPORTS_FILE} orvane_export_lines REGEX "^[0-9]")
foreach(line IN LISTS orvane_export_lines)
  if(NOT line MATCHES "^([0-9]+)[ \t]+([A-Za-z0-9]+)[ \t]+([0-9]+)[ \t]+(void|double)[ \t]+(\\([^()]*\\))[ \t]*$")
    message(FATAL_ERROR "bad line in ${ORVANE_EXPORTS_FILE}: '${line}'")
  endif()
  list(APPEND ORVANE_EXPORT_ORDINALS ${CMAKE_MATCH_1})
  list(APPEND ORVANE_EXPORT_NAMES ${CMAKE_MATCH_2})
  list(APPEND ORVANE_EXPORT_BYTES ${CMAKE_MATCH_3})
  list(APPEND ORVANE_EXPORT_RESULTS ${CMAKE_MATCH_4})
  list(APPEND ORVANE_EXPORT_PARAMS "${CMAKE_MATCH_5}")
endforeach()

# orvane_parameters(<params> <types_var> <names_var>): the types and names of
# a parenthesised parameter list, as two parallel lists.  The types are
# spelt "double", "int32_t", "double*", "const double*", "const char*".
function(orvane_parameters params types_var names_var)
  string(REGEX REPLACE "^\\((.*)\\)$" "\\1" inner "${params}")
  string(REPLACE "," ";" parts "${inner}")
  set(types)
  set(names)
  foreach(part IN LISTS parts)
    if(NOT part MATCHES "^ *(const char \\*|const double \\*|double \\*|int32_t |double )([A-Za-z][A-Za-z0-9]*) *$")
      message(FATAL_ERROR "bad parameter '${part}' in ${ORVANE_EXPORTS_FILE}")
    endif()
    string(REPLACE " " "" type "${CMAKE_MATCH_1}")
    string(REPLACE "const" "const " type "${type}")
    list(APPEND types "${type}")
    list(APPEND names ${CMAKE_MATCH_2})
  endforeach()
  set(${types_var} "${types}" PARENT_SCOPE)
  set(${names_var} "${names}" PARENT_SCOPE)
endfunction()

# Each byte count must be what its parameters take on the 32-bit stack.
foreach(name bytes params IN ZIP_LISTS ORVANE_EXPORT_NAMES ORVANE_EXPORT_BYTES ORVANE_EXPORT_PARAMS)
  orvane_parameters("${params}" types names)
  set(sum 0)
  foreach(type IN LISTS types)
    if(type STREQUAL "double")
      math(EXPR sum "${sum} + 8")
    else()
      math(EXPR sum "${sum} + 4")
    endif()
  endforeach()
  if(NOT sum EQUAL bytes)
    message(FATAL_ERROR "${ORVANE_EXPORTS_FILE}: ${name} takes ${sum} bytes of arguments, not ${bytes}")
  endif()
endforeach()
if(CMAKE_SCRIPT_MODE_FILE)
  return()
endif()

# Writes into `dir` (only when the content changes):
#   orvane.map           the Linux version script: the routines global, all else local
#   Orvane.def           the Windows module definition file: on 32-bit Windows
#                        each name with its __stdcall decoration (Name@bytes),
#                        on 64-bit Windows, which decorates nothing, the name alone
#   orvane_routines.h    ORVANE_ROUTINES(X), X(ordinal, name, bytes) per routine, for C and C++
#                        and ORVANE_SIGNATURES(X), X(ordinal, name, result, (parameters))
#   exports-linux.txt    the names, one a line (the expected dynamic symbol table)
#   exports-windows.txt  "ordinal name" a line (the expected DLL export table)
function(orvane_generate_routine_files dir)
  set(map "{\n  global:\n")
  set(def "LIBRARY Orvane.dll\nEXPORTS\n")
  set(header "/* Made by cmake/routines.cmake from src/orvane.exports: the exported\n"
             " * routines as X(ordinal, name, argument bytes) and as X(ordinal, name,\n"
             " * result, (parameters)), in ordinal order. */\n"
             "#ifndef ORVANE_ROUTINES_H\n#define ORVANE_ROUTINES_H\n\n"
             "#define ORVANE_ROUTINES(X) \\\n")
  set(linux "")
  set(windows "")
  set(stdcall OFF)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(stdcall ON)
  endif()
  foreach(name ordinal bytes IN ZIP_LISTS
          ORVANE_EXPORT_NAMES ORVANE_EXPORT_ORDINALS ORVANE_EXPORT_BYTES)
    string(APPEND map "    ${name};\n")
    if(stdcall)
      string(APPEND def "  ${name}@${bytes} @${ordinal}\n")
    else()
      string(APPEND def "  ${name} @${ordinal}\n")
    endif()
    string(APPEND header "  X(${ordinal}, ${name}, ${bytes}) \\\n")
    string(APPEND linux "${name}\n")
    string(APPEND windows "${ordinal} ${name}\n")
  endforeach()
  string(APPEND map "  local:\n    *;\n};\n")
  list(LENGTH ORVANE_EXPORT_NAMES count)
  string(APPEND header "\n#define ORVANE_SIGNATURES(X) \\\n")
  foreach(name ordinal result params IN ZIP_LISTS ORVANE_EXPORT_NAMES
          ORVANE_EXPORT_ORDINALS ORVANE_EXPORT_RESULTS ORVANE_EXPORT_PARAMS)
    string(APPEND header "  X(${ordinal}, ${name}, ${result}, ${params}) \\\n")
  endforeach()
  string(APPEND header "\n#define ORVANE_ROUTINE_COUNT ${count}\n\n#endif\n")
  string(JOIN "" header ${header})
  file(GENERATE OUTPUT ${dir}/orvane.map CONTENT "${map}")
  file(GENERATE OUTPUT ${dir}/Orvane.def CONTENT "${def}")
  file(GENERATE OUTPUT ${dir}/orvane_routines.h CONTENT "${header}")
  file(GENERATE OUTPUT ${dir}/exports-linux.txt CONTENT "${linux}")
  file(GENERATE OUTPUT ${dir}/exports-windows.txt CONTENT "${windows}")
endfunction()

set(ORVANE_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
orvane_generate_routine_files(${ORVANE_GENERATED_DIR})
