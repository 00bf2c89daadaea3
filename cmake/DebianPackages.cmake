# The Debian packages, made in the build folder with `cpack -G DEB`:
#   kelgrid      the runtime component: programs, libkelplatform.so.1, the
#                module, example forms, manual pages
#   kelgrid-dev  the development component: headers, the CMake package,
#                kelplatform.pc, the embedding example
# Both install under /usr only. Installing registers nothing: the registry is
# per user, and each user registers the module with kelgrid-regsvr. The only
# maintainer scripts are the ldconfig calls CPack adds for a library in
# /usr/lib.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelgrid)
set(CPACK_PACKAGE_VENDOR "KelGrid developers")
set(CPACK_PACKAGE_CONTACT "KelGrid developers <kelgrid@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
# Library dependencies as dpkg-shlibdeps finds them, and a shlibs file so
# that other packages' binaries get a dependency on kelgrid.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME kelgrid)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# The faces the platform maps the dialog and grid fonts to.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation2")
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "Editable grid control on its own small window system
KelGrid is a spreadsheet-like grid control (text, check-box and drop-list
cells) on its own small window system, libkelplatform. This package holds
the library, the control module KELGRID.OCX, the form host kelgrid-host,
kelgrid-regsvr, kelgrid-gallery and example forms.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME kelgrid-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# kelplatform.pc names these in Requires.private.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
  "kelgrid (= ${PROJECT_VERSION}), libsdl2-dev, libfreetype-dev, libfontconfig-dev, libpng-dev")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "Headers and build files to embed the KelGrid control
The public headers of libkelplatform, the CMake package KelGrid
(find_package(KelGrid 1.0)), the pkg-config file kelplatform.pc and an
example program that puts the grid on a window of its own.")

# cpack installs what was built and builds nothing itself, so packaging
# never races a build or a test run in the same folder.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
