# snare_module(NAME DIRS dir... [EXCLUDE dir...] LIBS lib...): a static library of every .cpp in
# the folders, less those under EXCLUDE (a subfolder that belongs to another module).
# A module whose folders hold no sources yet is an interface library, so others may link it.
function(snare_module name)
  cmake_parse_arguments(M "" "" "DIRS;EXCLUDE;LIBS" ${ARGN})
  set(sources)
  foreach(dir ${M_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir ${M_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_LIBS})
  endif()
endfunction()

# snare_test_dir(DIR LIBS lib...): one GoogleTest program per folder of tests/.
function(snare_test_dir dir)
  # SERIAL: a gtest filter of the directory's tests that run alone (ctest's RUN_SERIAL).
  cmake_parse_arguments(T "" "SERIAL" "LIBS" ${ARGN})
  file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT found)
    return()
  endif()
  string(REPLACE "/" "_" target "test_${dir}")
  add_executable(${target} ${found} ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  # Tests that start the built program go through the emulator of a cross build.
  set(launcher "")
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " launcher)
    set(launcher "${launcher} ")
  endif()
  target_compile_definitions(${target} PRIVATE SNARE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                               SNARE_BINARY_DIR="${CMAKE_BINARY_DIR}"
                                               SNARE_LAUNCHER="${launcher}")
  include(GoogleTest)
  if(T_SERIAL)
    gtest_discover_tests(${target} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 120
                         TEST_FILTER "-${T_SERIAL}")
    gtest_discover_tests(${target} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 120
                         TEST_FILTER "${T_SERIAL}" PROPERTIES RUN_SERIAL TRUE)
  else()
    gtest_discover_tests(${target} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 120)
  endif()
endfunction()
