# Shared build helpers.

find_package(PkgConfig REQUIRED)

# kel_platform_part(NAME DIR [DEPS targets...] [PKG pkg-config modules...])
# One concern of the platform: a static library of PIC objects built from every
# .cpp under DIR. libkelplatform.so bundles all of them; platform tests link
# only the parts they exercise.
function(kel_platform_part name dir)
  cmake_parse_arguments(P "" "" "DEPS;PKG" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  set(target kelplatform_${name})
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/platform/include
                                        PRIVATE ${PROJECT_SOURCE_DIR}/platform)
  target_link_libraries(${target} PUBLIC ${P_DEPS})
  foreach(pkg IN LISTS P_PKG)
    pkg_check_modules(PKG_${pkg} REQUIRED IMPORTED_TARGET ${pkg})
    target_link_libraries(${target} PRIVATE PkgConfig::PKG_${pkg})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY KEL_PLATFORM_PARTS ${target})
endfunction()

# kel_layer_objects(NAME DEPS targets...)
# One layer of the control module: the objects of every .cpp in the calling
# folder, compiled once with hidden symbols, including the tree's root.
function(kel_layer_objects name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} OBJECT ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_DEPS})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# kel_add_test(NAME LABEL label SOURCES files... LIBS targets... [ENV VAR=set:value])
# A GoogleTest executable whose cases are registered with CTest one by one.
function(kel_add_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    KELGRID_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KELGRID_BINARY_DIR="${PROJECT_BINARY_DIR}")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # ENV items are environment modifications (VAR=set:value), one per test
  # program, since list values do not survive the discovery script.
  set(env_mod "")
  if(T_ENV)
    set(env_mod ENVIRONMENT_MODIFICATION "${T_ENV}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${T_LABEL}
               ENVIRONMENT "KELGRID_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
               ${env_mod})
endfunction()

if(KELGRID_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
