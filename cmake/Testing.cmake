# GoogleTest is built from Debian's source package with the toolchain under test.
set(GH_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
add_subdirectory(${GH_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

set(GH_RUN_TESTS ON)
if(WIN32 AND GH_ARCH STREQUAL "x86")
    # 32-bit Windows programs need Debian's wine32, which needs a kernel that runs i386 code.
    execute_process(COMMAND /usr/lib/wine/wine --version RESULT_VARIABLE gh_wine32_result
                    OUTPUT_QUIET ERROR_QUIET)
    if(NOT gh_wine32_result EQUAL 0)
        message(STATUS "32-bit Wine is not available: x86 tests are built but not run")
        set(GH_RUN_TESTS OFF)
    endif()
endif()
if(WIN32)
    set(GH_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/cmake/wine-run.sh ${GH_WINE_PREFIX})
endif()

# One CTest entry per test program: every Wine start costs time. WRAPPER: a command the test
# program runs under (for example one that starts the local service around it).
function(gh_add_test_program name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS;WRAPPER" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    gh_target_defaults(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE GH_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
    if(NOT GH_RUN_TESTS)
        return()
    endif()
    if(ARG_WRAPPER)
        add_test(NAME ${GH_ARCH}.${name}
                 COMMAND ${ARG_WRAPPER} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}> --gtest_color=no)
    else()
        add_test(NAME ${GH_ARCH}.${name} COMMAND ${name} --gtest_color=no)
    endif()
    set_tests_properties(${GH_ARCH}.${name} PROPERTIES TIMEOUT 600)
    if(ARG_GUI)
        # Window tests share one display: another test's window would take the focus (an edit
        # loses its caret, a menu closes) or cover the pixels a test reads. One at a time.
        set_tests_properties(${GH_ARCH}.${name} PROPERTIES LABELS gui)
        set_property(TEST ${GH_ARCH}.${name} APPEND PROPERTY RESOURCE_LOCK test_display)
    endif()
endfunction()

# A test that starts the real program runs its own copy of Glyphard.exe with GlyphardDll.dll
# beside it, taken when the test is built: out/<arch>/ is shared by every build directory of the
# architecture and may be rewritten while the test runs. The test finds them through
# GH_GLYPHARD_EXE and GH_GLYPHARD_DLL. The folder is the test's own: two tests of one directory
# copying to the same files would race in a parallel build.
function(gh_test_uses_program test)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${test}-program)
    add_custom_command(OUTPUT ${folder}/Glyphard.exe ${folder}/GlyphardDll.dll
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Glyphard> ${folder}/Glyphard.exe
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:GlyphardDll> ${folder}/GlyphardDll.dll
        DEPENDS Glyphard $<TARGET_FILE:Glyphard> GlyphardDll $<TARGET_FILE:GlyphardDll>
        VERBATIM)
    add_custom_target(${test}_program DEPENDS ${folder}/Glyphard.exe ${folder}/GlyphardDll.dll)
    add_dependencies(${test} ${test}_program)
    target_compile_definitions(${test} PRIVATE GH_GLYPHARD_EXE="${folder}/Glyphard.exe"
                               GH_GLYPHARD_DLL="${folder}/GlyphardDll.dll")
endfunction()
