# System libraries, all from Debian packages (see scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(pugixml REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(GL REQUIRED IMPORTED_TARGET gl)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(RAPIDJSON REQUIRED IMPORTED_TARGET RapidJSON)
pkg_check_modules(LUAJIT REQUIRED IMPORTED_TARGET luajit)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(VPX REQUIRED IMPORTED_TARGET vpx)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbis)

find_library(MBEDTLS_LIB mbedtls REQUIRED)
find_library(MBEDX509_LIB mbedx509 REQUIRED)
find_library(MBEDCRYPTO_LIB mbedcrypto REQUIRED)
add_library(vexo_mbedtls INTERFACE)
target_link_libraries(vexo_mbedtls INTERFACE ${MBEDTLS_LIB} ${MBEDX509_LIB} ${MBEDCRYPTO_LIB})

find_library(WEBM_LIB webm REQUIRED)
add_library(vexo_webm INTERFACE)
target_link_libraries(vexo_webm INTERFACE ${WEBM_LIB})

# The asset generator encodes the cutscene videos with ffmpeg while the game builds.
find_program(VEXO_FFMPEG ffmpeg)
if(NOT VEXO_FFMPEG)
  message(FATAL_ERROR "ffmpeg is missing: the asset generator needs it to encode the videos while the game builds.\n"
                      "Install it with scripts/install-deps.sh (the Debian package ffmpeg).")
endif()

# The test tools are optional: a missing one says how to get it or how to build without it.
function(vexo_require_test_tool package name option debian)
  find_package(${package} QUIET)
  if(NOT ${package}_FOUND)
    message(FATAL_ERROR "${name} is missing, and ${option} is on.\n"
                        "Install it with scripts/install-deps.sh --tests (the Debian packages ${debian}), "
                        "or configure with -D${option}=OFF to build without it.")
  endif()
endfunction()
if(VEXO_TESTS)
  vexo_require_test_tool(GTest GoogleTest VEXO_TESTS "googletest libgtest-dev libgmock-dev")
endif()
if(VEXO_BENCH)
  vexo_require_test_tool(benchmark "Google Benchmark" VEXO_BENCH libbenchmark-dev)
endif()
