# Writes the module definition of a DLL's functions from its import library, for dlltool.
#   cmake -DNM=nm -DIMPORT_LIB=libx.a -DDLL=x.dll -DOUTPUT=x.def -DARCH=x64|x86 -P DelayImportDef.cmake
# Each function has a thunk (a text symbol) in the import library; data exports have none and are
# left out, since a delay-loaded import can only be a call.
execute_process(COMMAND ${NM} --defined-only ${IMPORT_LIB} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${IMPORT_LIB}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(names)
foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9a-fA-F]+ T (.+)$")
        set(symbol ${CMAKE_MATCH_1})
        if(ARCH STREQUAL "x86")
            # i686 C symbols carry a leading underscore; the stdcall @N stays for dlltool's --kill-at.
            string(REGEX REPLACE "^_" "" symbol ${symbol})
        endif()
        list(APPEND names ${symbol})
    endif()
endforeach()
list(REMOVE_DUPLICATES names)
if(NOT names)
    message(FATAL_ERROR "no functions in ${IMPORT_LIB}")
endif()
list(SORT names)
list(JOIN names "\n" exports)
file(WRITE ${OUTPUT} "LIBRARY ${DLL}\nEXPORTS\n${exports}\n")
