# System DLLs that the window's first sight does not use are delay-loaded: the loader maps them at
# the first call of one of their functions instead of before the program starts. MinGW's linker
# has no /DELAYLOAD, so each such DLL gets a delay-import library made at build time by dlltool
# from the functions of the toolchain's own import library (libmingwex provides
# __delayLoadHelper2). A target with the DLL's import name stands in for it, so every
# `target_link_libraries(... wininet)` of the Windows build links the delay-import library.
#
# A delay-loaded function whose DLL fails to load raises an exception at the call: only DLLs that
# every Windows has qualify, and none whose data (not functions) we import.
function(gh_delay_load)
    find_program(GH_DLLTOOL ${GH_MINGW_TRIPLE}-dlltool REQUIRED)
    set(kill_at)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        # i686 symbols are _Name@N for the DLL's export Name.
        set(kill_at --kill-at)
    endif()
    set(GH_DELAY_LOADED ${ARGN} PARENT_SCOPE)
    foreach(name IN LISTS ARGN)
        find_library(GH_IMPORT_LIB_${name} NAMES ${name} REQUIRED NO_CACHE)
        set(folder ${CMAKE_BINARY_DIR}/delay-import)
        set(def ${folder}/${name}.def)
        set(lib ${folder}/lib${name}-delay.a)
        add_custom_command(OUTPUT ${lib}
            COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DIMPORT_LIB=${GH_IMPORT_LIB_${name}} -DDLL=${name}.dll
                    -DOUTPUT=${def} -DARCH=${GH_ARCH} -P ${CMAKE_SOURCE_DIR}/cmake/DelayImportDef.cmake
            COMMAND ${GH_DLLTOOL} ${kill_at} --input-def ${def} --dllname ${name}.dll --output-delaylib ${lib}
            DEPENDS ${GH_IMPORT_LIB_${name}} ${CMAKE_SOURCE_DIR}/cmake/DelayImportDef.cmake
            COMMENT "Delay-import library for ${name}.dll"
            VERBATIM)
        add_custom_target(gh_delay_import_${name} DEPENDS ${lib})
        add_library(${name} INTERFACE)
        # The import library itself follows for what it holds besides imports (gdiplus' cached
        # font families); the deliverables' check finds a DLL that slipped back into the imports.
        target_link_libraries(${name} INTERFACE ${lib} ${GH_IMPORT_LIB_${name}})
        add_dependencies(${name} gh_delay_import_${name})
    endforeach()
endfunction()
