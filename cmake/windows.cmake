# Windows tree: the two programs, the Windows test programs and the Wine-run test tiers.
enable_language(RC)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")

set(PLATFORM_SOURCES ${ALL_APP_SOURCES})
list(FILTER PLATFORM_SOURCES INCLUDE REGEX "_win\\.cpp$")
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX "/app/main_win\\.cpp$")
set(BRIDGE_PLATFORM_SOURCES ${ALL_BRIDGE_SOURCES})
list(FILTER BRIDGE_PLATFORM_SOURCES INCLUDE REGEX "_win\\.cpp$")

set(WIN_DEFINES WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0501 WINVER=0x0501 _WIN32_IE=0x0600)
target_compile_definitions(enginecore PUBLIC ${WIN_DEFINES})
target_compile_definitions(bridgecore INTERFACE ${WIN_DEFINES})

# comctl32, comdlg32, shell32, oleacc and oleaut32 are not linked: the program loads them at
# the first call of one of their functions (base/system_dll_on_demand_win.cpp).
set(WIN_SYSTEM_LIBS uuid ole32 gdi32 user32 kernel32 advapi32 version winmm)
# The programs may use the whole 4 GB address space a 64-bit Windows (or Wine) gives a 32-bit
# process, not only the lower 2 GB.
set(LARGE_ADDRESS_AWARE -Wl,--large-address-aware)

add_library(platform STATIC ${PLATFORM_SOURCES})
target_compile_options(platform PRIVATE ${TALLYMOON_WARNINGS})
target_link_libraries(platform PUBLIC core ${WIN_SYSTEM_LIBS})

set(RESOURCES ${CMAKE_SOURCE_DIR}/ui/resources)
set(REMINDER_RC ${RESOURCES}/reminder.rc)
# Every dialog's resource file in ui/dialogs/, beside its code, is picked up here: dialogs.rc,
# made in the build tree, includes each one, and reminder.rc includes dialogs.rc.
file(GLOB DIALOG_RC_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/ui/dialogs/*.rc)
set(DIALOGS_RC_TEXT "// Made by the build: one include per file of ui/dialogs/.\n")
foreach(rc ${DIALOG_RC_FILES})
    string(APPEND DIALOGS_RC_TEXT "#include \"${rc}\"\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/dialogs.rc CONTENT "${DIALOGS_RC_TEXT}")
# The version resource's numbers and company name, from the project version.
set(TALLYMOON_COMPANY_NAME "Quillon")
configure_file(${RESOURCES}/version.h.in ${CMAKE_BINARY_DIR}/generated/version.h @ONLY)
# The manifest names the same version.
configure_file(${RESOURCES}/reminder.manifest.in ${CMAKE_BINARY_DIR}/generated/reminder.manifest @ONLY)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -I ${CMAKE_BINARY_DIR}/generated -I ${RESOURCES}")
# The resource compiler's dependency scan follows #include only; name the embedded files.
set_source_files_properties(${REMINDER_RC} PROPERTIES OBJECT_DEPENDS
    "${RESOURCES}/reminder.ico;${RESOURCES}/remove.bmp;${RESOURCES}/sort_ascending.bmp;${RESOURCES}/sort_descending.bmp;${CMAKE_BINARY_DIR}/generated/reminder.manifest;${CMAKE_BINARY_DIR}/generated/dialogs.rc;${DIALOG_RC_FILES}")
set_property(SOURCE ${REMINDER_RC} APPEND PROPERTY OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/generated/version.h)

add_executable(reminder WIN32 ${CMAKE_SOURCE_DIR}/app/main_win.cpp ${REMINDER_RC})
target_compile_options(reminder PRIVATE ${TALLYMOON_WARNINGS})
target_link_libraries(reminder PRIVATE platform)
target_link_options(reminder PRIVATE ${LARGE_ADDRESS_AWARE})
set_target_properties(reminder PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# The help file beside the program, compiled from the pages in help/ (chmcmd of Free Pascal,
# Debian package fp-utils). The pages are copied first: chmcmd writes beside its project.
find_program(CHMCMD chmcmd)
file(GLOB_RECURSE HELP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/help/*)
if(CHMCMD)
    set(HELP_WORK ${CMAKE_BINARY_DIR}/help)
    add_custom_command(
        OUTPUT ${CMAKE_BINARY_DIR}/bin/reminder.chm
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${HELP_WORK}
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/help ${HELP_WORK}
        COMMAND ${CMAKE_COMMAND} -E chdir ${HELP_WORK} ${CHMCMD} --verbosity 1 reminder.hhp
        COMMAND ${CMAKE_COMMAND} -E copy ${HELP_WORK}/reminder.chm ${CMAKE_BINARY_DIR}/bin/reminder.chm
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        DEPENDS ${HELP_SOURCES}
        COMMENT "Compiling the help file reminder.chm"
        VERBATIM)
    add_custom_target(help_file ALL DEPENDS ${CMAKE_BINARY_DIR}/bin/reminder.chm)
else()
    message(WARNING "chmcmd not found: reminder.chm is not built (tools/bootstrap installs fp-utils)")
endif()

if(BRIDGE_PLATFORM_SOURCES)
    add_executable(velcast ${BRIDGE_PLATFORM_SOURCES})
    target_compile_options(velcast PRIVATE ${TALLYMOON_WARNINGS})
    target_link_libraries(velcast PRIVATE bridgecore user32 kernel32)
    target_link_options(velcast PRIVATE ${LARGE_ADDRESS_AWARE})
    set_target_properties(velcast PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()

# Cross-built, every test runs under Wine: one prefix template per test run (a fixture), and
# each test program in a throwaway copy of it. Built on Windows itself, the test programs run
# natively and the tests driven from Linux (scripts, end-to-end) are left out.
set(TALLYMOON_UNDER_WINE ${CMAKE_CROSSCOMPILING})
set(WINE_TEMPLATE ${CMAKE_BINARY_DIR}/wine-template)
if(TALLYMOON_UNDER_WINE)
    add_test(NAME wine_prefix COMMAND ${CMAKE_SOURCE_DIR}/tools/wine/make-template ${WINE_TEMPLATE})
    set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine LABELS "win;e2e")
endif()
set(WINE_TEST_ENV TALLYMOON_WINE_TEMPLATE=${WINE_TEMPLATE} TALLYMOON_BIN=${CMAKE_BINARY_DIR}/bin)

function(add_wine_test name)
    cmake_parse_arguments(T "" "LABEL" "COMMAND;ENV" ${ARGN})
    list(GET T_COMMAND 0 program)
    if(NOT TALLYMOON_UNDER_WINE AND NOT TARGET ${program})
        return()
    endif()
    add_test(NAME ${name} COMMAND ${T_COMMAND})
    # A hung Wine process fails its test instead of stalling the run.
    set_tests_properties(${name} PROPERTIES LABELS ${T_LABEL} TIMEOUT 900
                         ENVIRONMENT "${WINE_TEST_ENV};${T_ENV}")
    if(TALLYMOON_UNDER_WINE)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine)
    endif()
endfunction()

# reminder.exe loads only these DLLs at its start (comctl32 and the rest at their first use).
if(CMAKE_OBJDUMP)
    add_test(NAME reminder_imports
             COMMAND ${CMAKE_SOURCE_DIR}/tools/check-imports ${CMAKE_OBJDUMP} $<TARGET_FILE:reminder>
                     advapi32.dll gdi32.dll kernel32.dll msvcrt.dll user32.dll version.dll)
    set_tests_properties(reminder_imports PROPERTIES LABELS win)
endif()

set(LANG_EN LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8)
set(LANG_DE LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8)

# The portable core tests, cross-built and run under Wine.
add_executable(core_tests ${HOST_TEST_SOURCES})
target_include_directories(core_tests PRIVATE ${DOCTEST_INCLUDE_DIR} ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(core_tests PRIVATE DOCTEST_CONFIG_NO_MULTITHREADING TESTS_FIXTURES_DIR="Z:${CMAKE_SOURCE_DIR}/tests/fixtures")
target_compile_options(core_tests PRIVATE ${TALLYMOON_WARNINGS})
target_link_libraries(core_tests PRIVATE core bridgecore)
add_wine_test(core_tests LABEL win COMMAND core_tests ENV ${LANG_EN})

# Tests of the Win32 implementations, once per user-interface language.
file(GLOB WIN_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win/*.cpp)
if(WIN_TEST_SOURCES)
    # The tests' own dialog templates beside the program's resources.
    add_executable(win_tests ${WIN_TEST_SOURCES} ${REMINDER_RC}
                   ${CMAKE_SOURCE_DIR}/tests/win/test_dialogs.rc)
    target_include_directories(win_tests PRIVATE ${DOCTEST_INCLUDE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(win_tests PRIVATE DOCTEST_CONFIG_NO_MULTITHREADING TESTS_FIXTURES_DIR="Z:${CMAKE_SOURCE_DIR}/tests/fixtures")
    target_compile_options(win_tests PRIVATE ${TALLYMOON_WARNINGS})
    target_link_libraries(win_tests PRIVATE platform shell32)
    set_target_properties(win_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    add_dependencies(win_tests reminder)
    # The list window's cases animate and take long; they do not depend on the language and
    # run once, beside the rest, so the runs can go in parallel.
    add_wine_test(win_tests_en LABEL win COMMAND win_tests "--test-case-exclude=list window:*"
                  ENV ${LANG_EN} TALLYMOON_LANG=en)
    add_wine_test(win_tests_de LABEL win COMMAND win_tests "--test-case-exclude=list window:*"
                  ENV ${LANG_DE} TALLYMOON_LANG=de)
    add_wine_test(win_tests_list_window LABEL win COMMAND win_tests "--test-case=list window:*"
                  ENV ${LANG_EN} TALLYMOON_LANG=en)
    # mapi32=n: the stand-in mapi32.dll beside the program instead of Wine's own.
    set_property(TEST win_tests_en win_tests_de win_tests_list_window APPEND PROPERTY ENVIRONMENT
                 "WINEDLLOVERRIDES=mscoree,mshtml=\;mapi32=n")
endif()

# A window that plays the running instance for tests driven from outside Wine.
add_executable(listwindow_standin ${CMAKE_SOURCE_DIR}/tests/win/standin/listwindow_standin.cpp)
target_include_directories(listwindow_standin PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(listwindow_standin PRIVATE ${TALLYMOON_WARNINGS})
set_target_properties(listwindow_standin PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_wine_test(attention_signal LABEL win COMMAND ${CMAKE_SOURCE_DIR}/tests/win/attention_signal_test.sh)
if(TARGET velcast AND TARGET win_tests)
    add_dependencies(win_tests velcast listwindow_standin)
    add_wine_test(velcast_wait LABEL win COMMAND ${CMAKE_SOURCE_DIR}/tests/win/velcast_wait_test.sh)
endif()

# Console programs built like velcast, the baselines of the velcast benchmark: an empty one,
# and one that only creates a message-only window.
foreach(baseline empty_console message_window_console)
    add_executable(${baseline} ${CMAKE_SOURCE_DIR}/tools/bench/${baseline}.cpp)
    target_compile_options(${baseline} PRIVATE ${TALLYMOON_WARNINGS})
    target_link_libraries(${baseline} PRIVATE user32 kernel32)
    set_target_properties(${baseline} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endforeach()

# A window program built like reminder, the baseline of the start-up benchmark.
add_executable(empty_window WIN32 ${CMAKE_SOURCE_DIR}/tools/bench/empty_window.cpp)
target_compile_options(empty_window PRIVATE ${TALLYMOON_WARNINGS})
target_link_libraries(empty_window PRIVATE gdi32 user32 kernel32)
set_target_properties(empty_window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

if(EXISTS ${CMAKE_SOURCE_DIR}/tests/win/kill_child/CMakeLists.txt)
    add_subdirectory(tests/win/kill_child)
endif()
if(EXISTS ${CMAKE_SOURCE_DIR}/tests/stand-ins/CMakeLists.txt)
    add_subdirectory(tests/stand-ins)
endif()
# The portable zip and the installer (target dist; `make dist`).
add_subdirectory(dist)
if(TALLYMOON_UNDER_WINE AND EXISTS ${CMAKE_SOURCE_DIR}/tests/e2e/CMakeLists.txt)
    add_subdirectory(tests/e2e)
endif()
