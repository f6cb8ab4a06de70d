# Warnings and platform definitions for our own targets (third-party code is built without them).
function(gh_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
    if(WIN32)
        target_compile_definitions(${target} PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                                   _WIN32_WINNT=0x0601 WINVER=0x0601)
    endif()
endfunction()

# Places a deliverable in out/<arch>/ and strips release builds.
function(gh_deliverable target)
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${GH_OUT_DIR}
        LIBRARY_OUTPUT_DIRECTORY ${GH_OUT_DIR}
        PREFIX "")
    foreach(cfg Debug Release RelWithDebInfo MinSizeRel)
        string(TOUPPER ${cfg} CFG)
        set_target_properties(${target} PROPERTIES
            RUNTIME_OUTPUT_DIRECTORY_${CFG} ${GH_OUT_DIR}
            LIBRARY_OUTPUT_DIRECTORY_${CFG} ${GH_OUT_DIR})
    endforeach()
    if(CMAKE_BUILD_TYPE STREQUAL "Release" OR CMAKE_BUILD_TYPE STREQUAL "MinSizeRel")
        target_link_options(${target} PRIVATE -s)
    endif()
endfunction()

# Sanitizers for the host-asan preset.
if(GH_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()

# Fuzz builds instrument all of our code for coverage, not only the fuzzer's own file.
if(GH_BUILD_FUZZERS)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
