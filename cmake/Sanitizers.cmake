# Checked builds, each in a build folder of its own (both off by default).
#   CORVALIS_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer (gcc or clang);
#     the first fault stops the program with a non-zero exit.
#   CORVALIS_FUZZ: the libFuzzer harnesses of tests/fuzz (clang only); turns on
#     CORVALIS_SANITIZE and instruments every library for coverage.
option(CORVALIS_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(CORVALIS_FUZZ "Build the libFuzzer harnesses (clang; implies CORVALIS_SANITIZE)" OFF)

if(CORVALIS_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "CORVALIS_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  set(CORVALIS_SANITIZE ON CACHE BOOL "Build with AddressSanitizer and UndefinedBehaviorSanitizer" FORCE)
endif()

if(CORVALIS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(CORVALIS_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
