# Compiler settings shared by every target, and the helpers that declare layers, tests and programs.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")

# Optimised with assertions kept: NDEBUG is never defined.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -g1")
set(CMAKE_C_FLAGS_RELEASE "-O2 -g1")

# Batched compilation keeps a cold build short; small batches keep a one-file change short too.
option(TIDEREACH_UNITY "Compile sources in small batches" ON)
option(TIDEREACH_PCH "Precompile the common standard headers" ON)
set(CMAKE_UNITY_BUILD ${TIDEREACH_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 4)

find_program(TIDEREACH_CCACHE ccache)
if(TIDEREACH_CCACHE)
    # One cache serves every checkout of the project: paths are taken relative to the source folder.
    set(ccache_launcher "${CMAKE_COMMAND}" -E env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}"
        "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime" "${TIDEREACH_CCACHE}")
    set(CMAKE_C_COMPILER_LAUNCHER ${ccache_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${ccache_launcher})
endif()

find_program(TIDEREACH_MOLD mold)
if(TIDEREACH_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

add_compile_options(
    -Wall -Wextra -Wnon-virtual-dtor -Wimplicit-fallthrough -Wno-missing-field-initializers -Werror
    -Xclang -fno-pch-timestamp)

set(TIDEREACH_SANITIZE "" CACHE STRING "Sanitizers to build with, as for -fsanitize (empty for none)")
if(TIDEREACH_SANITIZE)
    add_compile_options(-fsanitize=${TIDEREACH_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${TIDEREACH_SANITIZE})
endif()

set(TIDEREACH_PRECOMPILED "${PROJECT_SOURCE_DIR}/cmake/Precompiled.h")

# tidereach_precompile(TARGET [extra headers...])
function(tidereach_precompile target)
    if(TIDEREACH_PCH)
        target_precompile_headers(${target} PRIVATE "${TIDEREACH_PRECOMPILED}" ${ARGN})
    endif()
endfunction()

# tidereach_layer(NAME [FOLDER dir] [SHARED] [DEPENDS layer...] [LIBRARIES target...])
# One library a layer, from every .cpp below src/<dir>. Its headers are included as "layer/feature/File.h".
function(tidereach_layer name)
    cmake_parse_arguments(arg "SHARED" "FOLDER;OUTPUT_NAME" "DEPENDS;LIBRARIES" ${ARGN})
    if(NOT arg_FOLDER)
        set(arg_FOLDER "${name}")
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${arg_FOLDER}/*.cpp")
    # A layer's Main.cpp is the body of a program (tidereach_program), never part of the library.
    list(FILTER sources EXCLUDE REGEX "/Main\\.cpp$")
    if(NOT sources)
        # A layer that has no code yet still links, so that the layers above it can name it.
        add_library(tidereach_${name} INTERFACE)
        add_library(Tidereach::${name} ALIAS tidereach_${name})
        target_include_directories(tidereach_${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
        foreach(dependency IN LISTS arg_DEPENDS)
            target_link_libraries(tidereach_${name} INTERFACE Tidereach::${dependency})
        endforeach()
        target_link_libraries(tidereach_${name} INTERFACE ${arg_LIBRARIES})
        return()
    endif()
    if(arg_SHARED)
        add_library(tidereach_${name} SHARED ${sources})
    else()
        add_library(tidereach_${name} STATIC ${sources})
    endif()
    add_library(Tidereach::${name} ALIAS tidereach_${name})
    if(arg_OUTPUT_NAME)
        set_target_properties(tidereach_${name} PROPERTIES OUTPUT_NAME "${arg_OUTPUT_NAME}")
    endif()
    target_include_directories(tidereach_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    foreach(dependency IN LISTS arg_DEPENDS)
        target_link_libraries(tidereach_${name} PUBLIC Tidereach::${dependency})
    endforeach()
    target_link_libraries(tidereach_${name} PUBLIC ${arg_LIBRARIES})
    tidereach_precompile(tidereach_${name})
endfunction()

# tidereach_program(NAME SOURCES... LIBRARIES target...): a program in build/<preset>/bin.
function(tidereach_program name)
    cmake_parse_arguments(arg "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
    tidereach_precompile(${name})
endfunction()
