# The archive for Windows users, made by CPack (ZIP) in a Windows build
# tree; scripts/build-packages.sh makes one from a Release cross build of
# each DLL:
#
#   orvane-<version>-windows-<x86|x64>/
#     bin/Orvane.dll
#     lib/Orvane.lib, libOrvane.dll.a, Orvane.def, pkgconfig/orvane.pc,
#         cmake/Orvane/ (find_package(Orvane))
#     include/ORVANE.h
#     bindings/vba/Orvane.bas, bindings/csharp/Orvane.cs
#     LICENSE.txt, README.txt
#
# The declarations, the licence and the README are installed with the rest
# of a Windows tree, so `cmake --install` gives the same folder.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(ORVANE_WINDOWS_ARCH x86)
  set(ORVANE_WINDOWS_BITS 32)
  set(ORVANE_WINDOWS_TRIPLE i686-w64-mingw32)
  set(ORVANE_WINDOWS_CONVENTION "__stdcall, ORVANE_CALL in the header")
else()
  set(ORVANE_WINDOWS_ARCH x64)
  set(ORVANE_WINDOWS_BITS 64)
  set(ORVANE_WINDOWS_TRIPLE x86_64-w64-mingw32)
  set(ORVANE_WINDOWS_CONVENTION "the x64 convention")
endif()

install(FILES ${PROJECT_SOURCE_DIR}/bindings/vba/Orvane.bas DESTINATION bindings/vba COMPONENT dev)
install(FILES ${PROJECT_SOURCE_DIR}/bindings/csharp/Orvane.cs DESTINATION bindings/csharp
        COMPONENT dev)
# Text files in the line ends of Windows' own editors.
configure_file(${PROJECT_SOURCE_DIR}/cmake/windows-readme.txt.in
               ${PROJECT_BINARY_DIR}/packaging/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/packaging/LICENSE.txt
               COPYONLY)
file(READ ${PROJECT_BINARY_DIR}/packaging/LICENSE.txt ORVANE_LICENSE_TEXT)
string(REPLACE "\n" "\r\n" ORVANE_LICENSE_TEXT "${ORVANE_LICENSE_TEXT}")
file(WRITE ${PROJECT_BINARY_DIR}/packaging/LICENSE.txt "${ORVANE_LICENSE_TEXT}")
install(FILES ${PROJECT_BINARY_DIR}/packaging/README.txt ${PROJECT_BINARY_DIR}/packaging/LICENSE.txt
        DESTINATION . COMPONENT dev)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VENDOR "The Orvane developers")
set(CPACK_PACKAGE_FILE_NAME orvane-${PROJECT_VERSION}-windows-${ORVANE_WINDOWS_ARCH})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
