# Shared compile options: C++20, warnings, includes rooted at the repository top.
add_library(vexo_options INTERFACE)
target_include_directories(vexo_options INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_options(vexo_options INTERFACE -Wall -Wextra)
# GCC 12 at -O3 inlines std::string's assign and insert (behind `s = "x"` and `"x" + temporary`)
# and then reports a -Wrestrict overlap of billions of bytes that cannot happen (GCC bugs 105329
# and 105651, mended in GCC 13).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(vexo_options INTERFACE -Wno-restrict)
endif()
target_compile_definitions(vexo_options INTERFACE VEXO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
# Links with gold when the toolchain has it: the test programs each link most of the game,
# three times faster than with the default linker. (lld linked programs in which some
# exceptions thrown in the game's libraries were not caught by the tests.)
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=gold VEXO_LINKER_GOLD)
if(VEXO_LINKER_GOLD)
  target_link_options(vexo_options INTERFACE -fuse-ld=gold)
endif()
if(VEXO_SANITIZE)
  target_compile_options(vexo_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(vexo_options INTERFACE -fsanitize=address,undefined)
endif()
if(VEXO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VEXO_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
  endif()
  # Every library is instrumented for the fuzzers; only the fuzz targets link libFuzzer's main.
  # pointer-overflow stays recoverable so that tests/fuzz/ubsan-suppressions.txt can name a
  # system header's; the fuzz script halts on every other report.
  target_compile_options(vexo_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined -fsanitize-recover=pointer-overflow)
  target_link_options(vexo_options INTERFACE -fsanitize=address,undefined)
endif()

# vexo_module(<target> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# A static library of every .cpp in the calling folder (header-only folders
# become INTERFACE libraries). DEPS are what its headers expose; PRIVATE_DEPS (the outside
# libraries only its sources include) are linked to its users but lend them no headers.
# The module joins the aggregate of its root folder.
function(vexo_module name)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC vexo_options ${M_DEPS})
    if(M_PRIVATE_DEPS)
      target_link_libraries(${name} PRIVATE ${M_PRIVATE_DEPS})
    endif()
  else()
    if(M_PRIVATE_DEPS)
      message(FATAL_ERROR "${name}: a header-only module has no sources to keep PRIVATE_DEPS to")
    endif()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE vexo_options ${M_DEPS})
  endif()
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" root ${rel})
  set_property(GLOBAL APPEND PROPERTY VEXO_MODULES_${root} ${name})
endfunction()

# vexo_aggregate(<target> <root>): one INTERFACE target over every module of a root folder.
function(vexo_aggregate name root)
  get_property(mods GLOBAL PROPERTY VEXO_MODULES_${root})
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE vexo_options ${mods})
endfunction()

option(VEXO_UNITY_TESTS "Compile the test files of each test program a few to a unit" ON)

# vexo_tests(<target> DIR <folder under tests/> DEPS <targets...> [TIMEOUT <seconds>] [LOCK <name>])
# One GoogleTest executable of every .cpp in tests/<folder>, registered with CTest; tests of
# programs given the same LOCK never run side by side.
# Each test keeps its stores in a save folder of its own (tests/support/TestMain.cpp, which
# also sets the drivers and fixture folder every test expects), under the build tree when
# run by CTest, never the user's.
function(vexo_tests name)
  if(NOT VEXO_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "DIR;TIMEOUT;LOCK" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${T_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  if(NOT TARGET vexo_test_main)
    add_library(vexo_test_main STATIC ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
    target_link_libraries(vexo_test_main PUBLIC vexo_options GTest::gtest)
  endif()
  add_executable(${name} ${srcs})
  # Tests drive windows, events and GL contexts through SDL themselves.
  target_link_libraries(${name} PRIVATE vexo_options ${T_DEPS} GTest::gtest GTest::gmock vexo_test_main PkgConfig::SDL2)
  target_compile_definitions(${name} PRIVATE VEXO_TEST_SHOTS="${CMAKE_BINARY_DIR}/screenshots")
  # The test files of a folder share most of their headers: compiled a few to a unit, those are read once.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${VEXO_UNITY_TESTS} UNITY_BUILD_BATCH_SIZE 8)
  if(VEXO_UNITY_TESTS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A unit includes its files, so GCC takes their fixtures in anonymous namespaces for a header's.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  set(properties)
  if(T_TIMEOUT)
    set(properties TIMEOUT ${T_TIMEOUT})
  endif()
  if(T_LOCK)
    list(APPEND properties RESOURCE_LOCK ${T_LOCK})
  endif()
  # Names without the printed parameter (a struct prints as its raw bytes, padding included,
  # which change between runs): a case is its generator's name or its index.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT VEXO_SAVE_DIR=${CMAKE_CURRENT_BINARY_DIR}/save-${name} ${properties})
endfunction()

# vexo_bench(<target> DIR <folder under bench/> DEPS <targets...>)
function(vexo_bench name)
  if(NOT VEXO_BENCH)
    return()
  endif()
  cmake_parse_arguments(B "" "DIR" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/${B_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE vexo_options ${B_DEPS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
