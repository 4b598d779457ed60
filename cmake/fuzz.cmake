# Fuzz targets (libFuzzer), built only with -DKESTRANE_FUZZ=ON and clang, into their own
# build directory (scripts/fuzz.sh uses build-fuzz/). Every target of the build is then
# compiled with the fuzzer's coverage and the address and undefined-behaviour sanitizers.
#
# kestrane_fuzz_target(NAME SOURCE file.cpp LIBS libs... SEEDS dirs...) declares the
# program fuzz_NAME from one source that defines LLVMFuzzerTestOneInput, linked with the
# given libraries, and records its seed directories in fuzz/NAME.seeds below the build
# directory, where scripts/fuzz.sh finds every target and its seeds.
function(kestrane_fuzz_target name)
  cmake_parse_arguments(FUZZ "" "SOURCE" "LIBS;SEEDS" ${ARGN})
  add_executable(fuzz_${name} ${FUZZ_SOURCE})
  target_link_libraries(fuzz_${name} PRIVATE ${FUZZ_LIBS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz fuzz_${name})
  string(REPLACE ";" "\n" seeds "${FUZZ_SEEDS}")
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz/${name}.seeds "${seeds}\n")
endfunction()

if(KESTRANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KESTRANE_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  add_custom_target(fuzz)
endif()
