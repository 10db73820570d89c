# Batched ("unity") compilation: the C++ sources of each library and executable are compiled a few at a
# time, each batch one translation unit that includes them, so that the headers they share are parsed once
# a batch instead of once a file. This is what keeps a cold build affordable on a two-core machine.
#
# The batch files include their sources by a path relative to the build folder, never an absolute one, so
# that a fresh clone in another folder finds its batches in the compiler cache (CCACHE_BASEDIR).
#
# Sources compiled together share one translation unit: file-local names (anonymous namespaces, statics,
# macros) must be unique within their library or executable. A source that cannot share one (it includes
# headers that define macros, as the X11 headers do) sets SKIP_UNITY_BUILD_INCLUSION.
option(MORVELTA_UNITY "Compile each library's sources in batches" ON)
set(MORVELTA_UNITY_BATCH 8 CACHE STRING "Sources in one batch of the batched compilation")

# morvelta_unity(<target>): replaces the target's C++ sources by batches of them.
function(morvelta_unity target)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(batchable "")
    foreach(source ${sources})
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
        get_source_file_property(skip ${path} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
        get_source_file_property(defines ${path} TARGET_DIRECTORY ${target} COMPILE_DEFINITIONS)
        if(path MATCHES "\\.cpp$" AND NOT skip AND NOT defines)
            list(APPEND batchable ${path})
        endif()
    endforeach()
    list(LENGTH batchable count)
    if(count LESS 2)
        return()
    endif()

    set(folder ${binary_dir}/CMakeFiles/${target}.dir/Batches)
    set(batch "")
    set(index 0)
    set(in_batch 0)
    set(batches "")
    foreach(path ${batchable} "")
        if(path)
            file(RELATIVE_PATH relative ${folder} ${path})
            string(APPEND batch "#include \"${relative}\"\n")
            math(EXPR in_batch "${in_batch}+1")
        endif()
        if(batch AND (NOT path OR in_batch EQUAL MORVELTA_UNITY_BATCH))
            set(file ${folder}/batch_${index}.cpp)
            # Rewritten only when its content changes, so that a fresh configure rebuilds nothing.
            file(CONFIGURE OUTPUT ${file} CONTENT "// Made by cmake/MorveltaUnity.cmake.\n${batch}" @ONLY)
            list(APPEND batches ${file})
            set(batch "")
            set(in_batch 0)
            math(EXPR index "${index}+1")
        endif()
    endforeach()
    # The batched sources stay listed, for editors, but are compiled only through their batches.
    set_source_files_properties(${batchable} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${batches})
    # GCC takes every included source for a header and warns of its classes that use a type of the anonymous
    # namespace (a test fixture, a class's private parts); in a batch each source is included once, so the
    # warning has nothing to warn of.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# Every target defined in a folder and the folders below it.
function(morvelta_targets_below folder out)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder ${subfolders})
        morvelta_targets_below(${subfolder} below)
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()
