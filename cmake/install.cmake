# Installs the header, both libraries (on Windows the DLL, its import
# library and its module definition file), a CMake package (find_package(Orvane)
# gives Orvane::orvane and Orvane::orvane_static) and orvane.pc.  The
# component `runtime` is what a host needs to run (the shared library, the
# DLL), `dev` what it needs to be built (all the rest); the Debian packages
# are made of them.
include(CMakePackageConfigHelpers)

install(FILES ${PROJECT_SOURCE_DIR}/include/ORVANE.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)
set(ORVANE_INSTALL_TARGETS orvane)
if(TARGET orvane_static)
  list(APPEND ORVANE_INSTALL_TARGETS orvane_static)
endif()
install(TARGETS ${ORVANE_INSTALL_TARGETS} EXPORT OrvaneTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
          COMPONENT runtime NAMELINK_COMPONENT dev
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(ORVANE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Orvane)
install(EXPORT OrvaneTargets NAMESPACE Orvane:: DESTINATION ${ORVANE_CMAKE_DIR}
        COMPONENT dev)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/OrvaneConfig.cmake.in
  ${PROJECT_BINARY_DIR}/OrvaneConfig.cmake INSTALL_DESTINATION ${ORVANE_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/OrvaneConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/OrvaneConfig.cmake
              ${PROJECT_BINARY_DIR}/OrvaneConfigVersion.cmake
        DESTINATION ${ORVANE_CMAKE_DIR} COMPONENT dev)

# On Windows the import library libOrvane.dll.a is what -lOrvane finds,
# and the DLL needs no library beyond the system's.
if(WIN32)
  set(ORVANE_PC_LIBS "-lOrvane")
  set(ORVANE_PC_LIBS_PRIVATE "")
else()
  set(ORVANE_PC_LIBS "-lorvane")
  set(ORVANE_PC_LIBS_PRIVATE "-lm -ldl")
endif()
# The .pc file finds its prefix from its own place, so the tree can be
# installed under any --prefix.
file(RELATIVE_PATH ORVANE_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${PROJECT_SOURCE_DIR}/cmake/orvane.pc.in
               ${PROJECT_BINARY_DIR}/orvane.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/orvane.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
