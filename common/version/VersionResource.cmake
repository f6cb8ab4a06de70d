# The version resource of the deliverables, with its numbers from the project version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/GlyphardVersion.h.in ${CMAKE_BINARY_DIR}/generated/GlyphardVersion.h @ONLY)

# gh_version_resource(target): the target's .rc may then include "VersionInfo.rci".
function(gh_version_resource target)
    target_include_directories(${target} PRIVATE $<$<COMPILE_LANGUAGE:RC>:${CMAKE_CURRENT_FUNCTION_LIST_DIR}>)
endfunction()
