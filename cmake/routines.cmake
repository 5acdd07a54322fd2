# The exported routines, read from src/orvane.exports: the one list of
# names, ordinals and argument bytes.  Everything else that names the 19
# routines is made from it by orvane_generate_routine_files().
set(ORVANE_EXPORTS_FILE ${CMAKE_CURRENT_LIST_DIR}/../src/orvane.exports)
get_filename_component(ORVANE_EXPORTS_FILE ${ORVANE_EXPORTS_FILE} ABSOLUTE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ORVANE_EXPORTS_FILE})

# ORVANE_EXPORT_NAMES, ORVANE_EXPORT_ORDINALS, ORVANE_EXPORT_BYTES: parallel
# lists in ordinal order.
set(ORVANE_EXPORT_NAMES)
set(ORVANE_EXPORT_ORDINALS)
set(ORVANE_EXPORT_BYTES)
file(STRINGS ${ORVANE_EXPORTS_FILE} orvane_export_lines REGEX "^[0-9]")
foreach(line IN LISTS orvane_export_lines)
  if(NOT line MATCHES "^([0-9]+)[ \t]+([A-Za-z0-9]+)[ \t]+([0-9]+)[ \t]*$")
    message(FATAL_ERROR "bad line in ${ORVANE_EXPORTS_FILE}: '${line}'")
  endif()
  list(APPEND ORVANE_EXPORT_ORDINALS ${CMAKE_MATCH_1})
  list(APPEND ORVANE_EXPORT_NAMES ${CMAKE_MATCH_2})
  list(APPEND ORVANE_EXPORT_BYTES ${CMAKE_MATCH_3})
endforeach()

# Writes into `dir` (only when the content changes):
#   orvane.map           the Linux version script: the routines global, all else local
#   Orvane.def           the Windows module definition file: on 32-bit Windows
#                        each name with its __stdcall decoration (Name@bytes),
#                        on 64-bit Windows, which decorates nothing, the name alone
#   orvane_routines.h    ORVANE_ROUTINES(X), X(ordinal, name, bytes) per routine, for C and C++
#   exports-linux.txt    the names, one a line (the expected dynamic symbol table)
#   exports-windows.txt  "ordinal name" a line (the expected DLL export table)
function(orvane_generate_routine_files dir)
  set(map "{\n  global:\n")
  set(def "LIBRARY Orvane.dll\nEXPORTS\n")
  set(header "/* Made by cmake/routines.cmake from src/orvane.exports: the exported\n"
             " * routines as X(ordinal, name, argument bytes), in ordinal order. */\n"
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
