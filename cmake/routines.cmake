# The exported routines, read from src/orvane.exports (the one list of
# names, ordinals and argument bytes), and the routines whose sources are
# not in this tree yet.
#
# ORVANE_PENDING_ROUTINES: while a routine is listed here it is left out of
# the Windows module definition file (so the DLL links without it), the
# export checks expect it absent, and the shared test cases that call it are
# compiled out (ORVANE_PENDING_<name>).  Remove a routine from this list when
# its sources are merged; with all 19 merged the list is empty.  The Windows
# export test fails when a routine listed here is in fact defined, so a
# forgotten entry does not go unnoticed.
set(ORVANE_PENDING_ROUTINES
    MIni MCpyBlock MSum MVMul MMMul   # matrix kernels
    LSolve LPolyFit VPolyVal)         # solvers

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

foreach(name IN LISTS ORVANE_PENDING_ROUTINES)
  if(NOT name IN_LIST ORVANE_EXPORT_NAMES)
    message(FATAL_ERROR "pending routine ${name} is not in ${ORVANE_EXPORTS_FILE}")
  endif()
endforeach()

# Compile definitions that switch off the test cases of pending routines.
set(ORVANE_PENDING_DEFINITIONS)
foreach(name IN LISTS ORVANE_PENDING_ROUTINES)
  list(APPEND ORVANE_PENDING_DEFINITIONS ORVANE_PENDING_${name}=1)
endforeach()
