# corvalis_library(NAME DIR [DEPS ...]): a static library of every .cpp in DIR
# (not below it). A folder with no sources yet gives an empty interface target,
# so the dependency graph holds from the start.
function(corvalis_library name dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB _hdr CONFIGURE_DEPENDS ${dir}/*.h)
  if(_src)
    add_library(${name} STATIC ${_src} ${_hdr})
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_compile_options(${name} PRIVATE -Wall -Wextra)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# corvalis_test(NAME DIR [DEPS ...]): one GoogleTest program of every .cpp in DIR.
function(corvalis_test name dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    CORVALIS_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    CORVALIS_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    CORVALIS_PROGRAM_DIR="${CORVALIS_PROGRAM_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CORVALIS_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output")
endfunction()
