# The fuzz build: every library instrumented for libFuzzer's coverage and for ASan and UBSan, so that
# the harnesses of Common/Fuzz find memory errors and undefined behaviour in the readers they drive.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "MORVELTA_FUZZ needs clang (CXX=clang++); scripts/fuzz.sh sets it up")
endif()
if(MORVELTA_TESTS)
    message(FATAL_ERROR "MORVELTA_FUZZ builds no test executables: configure with -DMORVELTA_TESTS=OFF")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer -gline-tables-only)
add_link_options(-fsanitize=address,undefined)

# morvelta_fuzz_target(<name> <harness source>)
# One libFuzzer executable; its corpus is Common/Fuzz/Corpus/<name>/ and its dictionary, when the format
# has keywords, Common/Fuzz/Dict/<name>.dict (scripts/fuzz.sh passes both).
function(morvelta_fuzz_target name source)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE FuzzSupport)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    morvelta_warnings(${name})
    add_dependencies(fuzzers ${name})
endfunction()
