# Shared build helpers.

# Warnings are errors on our own code.
function(tw_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# Collects the sources of one folder (not its subfolders).
function(tw_sources out dir)
  file(GLOB _src CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

# One test executable per test source file, registered with CTest.
#   tw_add_test(NAME name SOURCES ... LIBS ... [QT])
function(tw_add_test)
  cmake_parse_arguments(T "QT" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  tw_warnings(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${T_NAME} PRIVATE
    TW_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    TW_BINARY_DIR="${PROJECT_BINARY_DIR}")
  include(GoogleTest)
  if(T_QT)
    gtest_discover_tests(${T_NAME} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" DISCOVERY_TIMEOUT 60)
  else()
    gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
