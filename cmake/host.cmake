# Host tree: the portable core natively (sanitizer flags are set in the top-level file).
add_executable(host_tests ${HOST_TEST_SOURCES})
target_include_directories(host_tests PRIVATE ${DOCTEST_INCLUDE_DIR} ${CMAKE_SOURCE_DIR}/tests)
target_compile_options(host_tests PRIVATE ${TALLYMOON_WARNINGS})
target_link_libraries(host_tests PRIVATE core bridgecore)
target_compile_definitions(host_tests PRIVATE TESTS_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
add_test(NAME host_tests COMMAND host_tests)
set_tests_properties(host_tests PROPERTIES LABELS host)

# The layout of every tracked C and C++ file, as .clang-format gives it.
add_test(NAME format COMMAND ${CMAKE_SOURCE_DIR}/tools/check-format)
set_tests_properties(format PROPERTIES LABELS host)

# Every include of the program's folders runs down the layers (and the check judges its own
# cases right).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME layers COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check-layers)
add_test(NAME layers_check_cases
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check-layers --self-test)
set_tests_properties(layers layers_check_cases PROPERTIES LABELS host)

if(EXISTS ${CMAKE_SOURCE_DIR}/tools/bench/CMakeLists.txt)
    add_subdirectory(tools/bench)
endif()
