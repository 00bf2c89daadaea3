# What `cmake --install` puts where (GNU install directories), the CMake
# package KelGrid and kelplatform.pc. Every file belongs to one of two
# components, as the Debian packages split them (cmake/DebianPackages.cmake):
# `runtime` (programs, libraries, module, forms, manual pages) and
# `development` (headers, the .so link, the package files, the embedding
# example).
#
#   bin/                              kelgrid-host, kelgrid-regsvr, kelgrid-gallery
#   lib/libkelplatform.so.1.0         (SONAME libkelplatform.so.1)
#   lib/kelgrid/KELGRID.OCX           the control module
#   lib/kelgrid/libkelaccessibility.so  the screen-reader service (loaded on demand)
#   include/kelgrid/platform/*.h      the platform's public headers
#   lib/cmake/KelGrid/                the package (KelGrid::platform ...)
#   lib/pkgconfig/kelplatform.pc
#   share/kelgrid/examples/           forms, scripts and the embedding example
#   share/man/man1/, share/doc/kelgrid/
#
# Everything installed finds its neighbours relative to itself ($ORIGIN,
# ${pcfiledir}, the package's own folder), so a prefix can be moved.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(KELGRID_INCLUDE_SUBDIR ${CMAKE_INSTALL_INCLUDEDIR}/kelgrid)
set(KELGRID_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/kelgrid)
set(KELGRID_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/KelGrid)

# ---- The platform library: a versioned shared object whose users get the
# installed headers and C++20 (the headers need it).
set_target_properties(kelplatform PROPERTIES
  VERSION ${PROJECT_VERSION}
  SOVERSION ${PROJECT_VERSION_MAJOR}
  EXPORT_NAME platform
  INTERFACE_INCLUDE_DIRECTORIES
    "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/platform/include>;$<INSTALL_INTERFACE:${KELGRID_INCLUDE_SUBDIR}>")
target_compile_features(kelplatform PUBLIC cxx_std_20)

# ---- Run paths relative to the installed files.
file(RELATIVE_PATH bin_to_lib /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
set_target_properties(kelgrid-host kelgrid-regsvr kelgrid-gallery PROPERTIES
  INSTALL_RPATH "$ORIGIN/${bin_to_lib}")
set_target_properties(kelgrid_control PROPERTIES
  INSTALL_RPATH "$ORIGIN/.."
  EXPORT_NAME module)
set_target_properties(kelaccessibility PROPERTIES INSTALL_RPATH "$ORIGIN/..")

install(TARGETS kelplatform EXPORT KelGridTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development)
install(TARGETS kelgrid_control EXPORT KelGridTargets
  LIBRARY DESTINATION ${KELGRID_MODULE_DIR} COMPONENT runtime)
install(TARGETS kelaccessibility LIBRARY DESTINATION ${KELGRID_MODULE_DIR} COMPONENT runtime)
install(TARGETS kelgrid-host kelgrid-regsvr EXPORT KelGridTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
install(TARGETS kelgrid-gallery RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)

# Only platform/include is public; every header there includes only its
# neighbours and the standard library (tests/sdk compiles each one alone).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/include/platform
  DESTINATION ${KELGRID_INCLUDE_SUBDIR} COMPONENT development
  FILES_MATCHING PATTERN "*.h")

file(GLOB example_forms ${PROJECT_SOURCE_DIR}/examples/*.kgf ${PROJECT_SOURCE_DIR}/examples/*.kgs)
install(FILES ${example_forms} DESTINATION ${CMAKE_INSTALL_DATADIR}/kelgrid/examples COMPONENT runtime)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/embed DESTINATION ${CMAKE_INSTALL_DATADIR}/kelgrid/examples
  COMPONENT development
  FILES_MATCHING PATTERN "CMakeLists.txt" PATTERN "*.h" PATTERN "*.cpp")
install(FILES ${PROJECT_SOURCE_DIR}/man/kelgrid-host.1 ${PROJECT_SOURCE_DIR}/man/kelgrid-regsvr.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kelgrid COMPONENT runtime)

# ---- CMake package: find_package(KelGrid 1.0) in any later 1.x.
install(EXPORT KelGridTargets NAMESPACE KelGrid:: DESTINATION ${KELGRID_CMAKE_DIR} COMPONENT development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/KelGridConfig.cmake.in
  ${PROJECT_BINARY_DIR}/KelGridConfig.cmake
  INSTALL_DESTINATION ${KELGRID_CMAKE_DIR}
  PATH_VARS CMAKE_INSTALL_BINDIR KELGRID_MODULE_DIR KELGRID_INCLUDE_SUBDIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KelGridConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KelGridConfig.cmake ${PROJECT_BINARY_DIR}/KelGridConfigVersion.cmake
  DESTINATION ${KELGRID_CMAKE_DIR} COMPONENT development)

# ---- pkg-config: the prefix is found from the .pc file's own place.
file(RELATIVE_PATH pc_to_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/kelplatform.pc.in ${PROJECT_BINARY_DIR}/kelplatform.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kelplatform.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT development)
