# Debian packages made by CPack from the install components:
#   liborvane1     the shared library and its soname link (component runtime)
#   liborvane-dev  header, static library, CMake package, orvane.pc and the
#                  liborvane.so link for the linker (component dev); it
#                  depends on liborvane1 of the same version.
#   python3-orvane the Python package orvane in Debian's dist-packages
#                  (component python), with its extension, which holds the
#                  library's routines itself; it depends on Debian's python3
#                  of the version it was built for and python3-numpy.  Made
#                  when the extension is built (-DORVANE_BUILD_PYTHON=ON).
# Configure with -DCMAKE_INSTALL_PREFIX=/usr so that the libraries land in
# Debian's multiarch directory, then run `cpack -G DEB` in the build tree
# (scripts/build-packages.sh does both).

set(ORVANE_DEB_RUNTIME liborvane${PROJECT_VERSION_MAJOR})
set(ORVANE_DEB_DEV liborvane-dev)
set(ORVANE_DEB_PYTHON python3-orvane)

# The Python package: its modules, the extension and the metadata that
# importlib.metadata reads (as pip would write it).  Only a component
# install (CPack's) puts them in Debian's dist-packages; a plain
# `cmake --install` leaves Python alone.
set(ORVANE_PYTHON_DIR lib/python3/dist-packages)
if(TARGET orvane_python)
  install(FILES ${PROJECT_SOURCE_DIR}/python/orvane/__init__.py
                ${PROJECT_SOURCE_DIR}/python/orvane/_errors.py
                ${PROJECT_SOURCE_DIR}/python/orvane/py.typed
          DESTINATION ${ORVANE_PYTHON_DIR}/orvane COMPONENT python EXCLUDE_FROM_ALL)
  install(TARGETS orvane_python LIBRARY DESTINATION ${ORVANE_PYTHON_DIR}/orvane
          COMPONENT python EXCLUDE_FROM_ALL)
  set(ORVANE_DIST_INFO ${PROJECT_BINARY_DIR}/packaging/orvane-${PROJECT_VERSION}.dist-info)
  file(WRITE ${ORVANE_DIST_INFO}/METADATA
"Metadata-Version: 2.1
Name: orvane
Version: ${PROJECT_VERSION}
Summary: numpy arrays through Orvane's dense linear algebra, compiled in
License: ${ORVANE_LICENSE}
Requires-Python: >=3.9
Requires-Dist: numpy
")
  file(WRITE ${ORVANE_DIST_INFO}/top_level.txt "orvane\n")
  install(DIRECTORY ${ORVANE_DIST_INFO} DESTINATION ${ORVANE_PYTHON_DIR}
          COMPONENT python EXCLUDE_FROM_ALL)
endif()

# Each package carries the licence as /usr/share/doc/<package>/copyright,
# in Debian's machine-readable form, written from LICENSE so there is one
# text.  Only a component install (CPack's) puts it there; a plain
# `cmake --install` does not.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE ORVANE_LICENSE_TEXT)
# The copyright format wants the body after the first two lines, indented
# one space, with " ." for an empty line.
string(REGEX REPLACE "^[^\n]*\n\n[^\n]*\n\n" "" ORVANE_LICENSE_BODY "${ORVANE_LICENSE_TEXT}")
string(REGEX REPLACE "\n$" "" ORVANE_LICENSE_BODY "${ORVANE_LICENSE_BODY}")
string(REPLACE "\n\n" "\n.\n" ORVANE_LICENSE_BODY "${ORVANE_LICENSE_BODY}")
string(REPLACE "\n" "\n " ORVANE_LICENSE_BODY " ${ORVANE_LICENSE_BODY}")
file(WRITE ${PROJECT_BINARY_DIR}/packaging/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Orvane
Upstream-Contact: The Orvane developers

Files: *
Copyright: 2026 The Orvane developers
License: ${ORVANE_LICENSE}

License: ${ORVANE_LICENSE}
${ORVANE_LICENSE_BODY}
")
set(ORVANE_DEB_COMPONENTS runtime dev)
set(ORVANE_DEB_PACKAGES ${ORVANE_DEB_RUNTIME} ${ORVANE_DEB_DEV})
if(TARGET orvane_python)
  list(APPEND ORVANE_DEB_COMPONENTS python)
  list(APPEND ORVANE_DEB_PACKAGES ${ORVANE_DEB_PYTHON})
endif()
foreach(component package IN ZIP_LISTS ORVANE_DEB_COMPONENTS ORVANE_DEB_PACKAGES)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}
          COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VENDOR "The Orvane developers")
set(CPACK_PACKAGE_CONTACT "The Orvane developers")
# The synopsis of all three packages; their descriptions follow it.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${ORVANE_SUMMARY}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${ORVANE_DEB_COMPONENTS})
set(CPACK_COMPONENT_DEV_DEPENDS runtime)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)

# A cross build's packages are for its target, in Debian's name of the
# architecture (natively CPack asks dpkg).
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${ORVANE_DEB_RUNTIME})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# libc6 from the library's own needs (dpkg-shlibdeps); the C++ runtime is
# linked in.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# Debian refreshes the linker's cache through libc-bin's ldconfig trigger.
file(WRITE ${PROJECT_BINARY_DIR}/packaging/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/packaging/triggers)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
"Dense linear algebra on caller-owned column-major arrays of doubles:
vector kernels, matrix copy, transpose and products, a Gaussian-elimination
solver with column pivoting, polynomial fitting and evaluation, behind a
plain C interface.  This package holds the shared library.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME ${ORVANE_DEB_DEV})
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEV_DESCRIPTION
"Dense linear algebra on caller-owned column-major arrays of doubles.
This package holds what a host is built with: the C header ORVANE.h, the
static library, the CMake package (find_package(Orvane)) and orvane.pc
for pkg-config.")

set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME ${ORVANE_DEB_PYTHON})
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
# The extension is built for one interpreter's ABI (its file name says
# cpython-3XY) and numpy 1's C ABI (9), against the numpy it was built with.
string(REGEX MATCH "^[0-9]+\\.[0-9]+" ORVANE_NUMPY_MINOR "${ORVANE_PYTHON_NUMPY_VERSION}")
math(EXPR ORVANE_PYTHON_NEXT "${ORVANE_PYTHON_MINOR} + 1")
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
    "python3 (>= ${ORVANE_PYTHON_MAJOR}.${ORVANE_PYTHON_MINOR}), python3 (<< ${ORVANE_PYTHON_MAJOR}.${ORVANE_PYTHON_NEXT}), python3-numpy (>= 1:${ORVANE_NUMPY_MINOR}), python3-numpy-abi9")
# libc6 from the extension's own needs; the C++ runtime is linked in.
set(CPACK_DEBIAN_PYTHON_PACKAGE_SHLIBDEPS ON)
# As Debian's Python packages do: the modules are byte-compiled for the
# installed interpreters when configured, and whatever bytecode is there
# (also the caches an import by root writes) goes before removal, so that
# nothing is left behind.  DPKG_ROOT is the root dpkg installs into.
set(ORVANE_PYTHON_MODULES "\${DPKG_ROOT:-}${CMAKE_INSTALL_PREFIX}/${ORVANE_PYTHON_DIR}/orvane")
file(WRITE ${PROJECT_BINARY_DIR}/packaging/python/postinst
"#!/bin/sh
set -e
if [ \"$1\" = configure ] && command -v py3compile > /dev/null 2>&1; then
  py3compile -q \"${ORVANE_PYTHON_MODULES}\"
fi
")
file(WRITE ${PROJECT_BINARY_DIR}/packaging/python/prerm
"#!/bin/sh
set -e
rm -rf \"${ORVANE_PYTHON_MODULES}/__pycache__\"
")
set(CPACK_DEBIAN_PYTHON_PACKAGE_CONTROL_EXTRA
    ${PROJECT_BINARY_DIR}/packaging/python/postinst ${PROJECT_BINARY_DIR}/packaging/python/prerm)
set(CPACK_DEBIAN_PYTHON_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_COMPONENT_PYTHON_DESCRIPTION
"Dense linear algebra on caller-owned column-major arrays of doubles.
This package holds the Python 3 package orvane: the library's routines
compiled into an extension, on numpy arrays with numpy's conventions, every
array checked against its dimensions and a refused request raised as an
exception.")

include(CPack)
