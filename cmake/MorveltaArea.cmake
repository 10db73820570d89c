# Helpers that give every area the same shape: one library of its sources, one test executable.

function(morvelta_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# The environment every test runs in: a home, settings, cache and temporary folder of its own.
function(morvelta_test_home out test)
    set(home ${CMAKE_BINARY_DIR}/test-home/${test})
    set(${out} HOME=${home} XDG_CONFIG_HOME=${home}/.config XDG_DATA_HOME=${home}/.local/share
        XDG_CACHE_HOME=${home}/.cache TMPDIR=${home}/tmp PARENT_SCOPE)
endfunction()

# morvelta_window_test(<test> <executable> [SCRIPTED])
# A test that opens real windows and OpenGL contexts under the virtual X server. SCRIPTED makes a box
# that the test did not script fail at once. The X keyboard library reads with strndup past its
# buffer, which the strict string check reports in every program that connects to X; the leak
# checker's tracer can itself crash beside Mesa's rendering threads under load, so leaks are checked
# in the other test executables only.
function(morvelta_window_test test exe)
    cmake_parse_arguments(WT "SCRIPTED" "" "" ${ARGN})
    add_test(NAME ${test} COMMAND ${exe})
    morvelta_test_home(env ${test})
    list(APPEND env "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0:strict_string_checks=0")
    if(WT_SCRIPTED)
        list(APPEND env MORVELTA_SCRIPTED_ANSWERS=1)
    endif()
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${env}")
endfunction()

# morvelta_area(<Name> [WINDOW_TESTS] [DEPS <libraries it may use>...] [PRIVATE_DEPS ...] [TEST_DEPS ...])
# Builds Common/Src/<Name>/*.cpp into library <Name>, and Common/Tests/<Name>/*.cpp into
# <Name>Tests under CTest. Sources are globbed so that adding a file needs no edit here.
# Tests run on Qt's offscreen platform unless WINDOW_TESTS says they need the virtual X server.
function(morvelta_area name)
    cmake_parse_arguments(AREA "WINDOW_TESTS" "" "DEPS;TEST_DEPS;PRIVATE_DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/Common/Src ${CMAKE_SOURCE_DIR}/Common/Ext)
    target_link_libraries(${name} PUBLIC ${AREA_DEPS} PRIVATE ${AREA_PRIVATE_DEPS})
    # Areas call each other in cycles; the linker must pass over the cycle often enough to resolve
    # a chain of calls that winds through several areas.
    set_property(TARGET ${name} PROPERTY LINK_INTERFACE_MULTIPLICITY 4)
    morvelta_warnings(${name})

    set(test_dir ${CMAKE_SOURCE_DIR}/Common/Tests/${name})
    if(MORVELTA_TESTS AND EXISTS ${test_dir})
        file(GLOB test_sources CONFIGURE_DEPENDS ${test_dir}/*.cpp)
        if(test_sources)
            add_executable(${name}Tests ${test_sources})
            target_link_libraries(${name}Tests PRIVATE ${name} ${AREA_TEST_DEPS} GTest::gtest GTest::gtest_main)
            target_compile_definitions(${name}Tests PRIVATE
                MORVELTA_TEST_DATA="${CMAKE_SOURCE_DIR}/Common/Tests/Data"
                MORVELTA_RESOURCES="${CMAKE_SOURCE_DIR}/Resources")
            morvelta_warnings(${name}Tests)
            add_test(NAME ${name} COMMAND ${name}Tests)
            morvelta_test_home(env ${name})
            if(NOT AREA_WINDOW_TESTS)
                list(APPEND env QT_QPA_PLATFORM=offscreen)
            endif()
            # Only the platform layer's own tests show real boxes and dialogs (and drive them); in every
            # other area a box that a test did not script fails the test instead of waiting.
            if(NOT name MATCHES "^Platform")
                list(APPEND env MORVELTA_SCRIPTED_ANSWERS=1)
            endif()
            set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
        endif()
    endif()
endfunction()
