# The exported routines, read from src/orvane.exports (the one list of
# names, ordinals and argument bytes).
#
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
