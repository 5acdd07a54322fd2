# Writes the declarations for other languages afresh into ORVANE_WORK_DIR
# and fails when the committed ones in bindings/ differ from them.
#   cmake -DORVANE_SOURCE_DIR=<src> -DORVANE_WORK_DIR=<dir> -P check_in_sync.cmake
file(REMOVE_RECURSE ${ORVANE_WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -DORVANE_BINDINGS_DIR=${ORVANE_WORK_DIR}
                        -P ${ORVANE_SOURCE_DIR}/cmake/bindings.cmake
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake/bindings.cmake failed")
endif()
set(stale)
foreach(file vba/Orvane.bas csharp/Orvane.cs)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                          ${ORVANE_WORK_DIR}/${file} ${ORVANE_SOURCE_DIR}/bindings/${file}
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    list(APPEND stale bindings/${file})
  endif()
endforeach()
if(stale)
  message(FATAL_ERROR "${stale} differ from what cmake/bindings.cmake makes of src/orvane.exports: "
                      "run cmake -P cmake/bindings.cmake and commit the result")
endif()
message(STATUS "bindings/ matches src/orvane.exports")
