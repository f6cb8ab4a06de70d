# Build-time art: the application icon rendered from its SVG source.
find_program(GH_RSVG_CONVERT rsvg-convert REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# gh_app_icon(<output.ico>): renders tools/art/glyphard-icon.svg at the icon sizes and packs them.
function(gh_app_icon output)
    set(art_dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
    set(svg ${art_dir}/glyphard-icon.svg)
    get_filename_component(name ${output} NAME_WE)
    set(pngs)
    set(commands)
    foreach(size 16 24 32 48 256)
        set(png ${CMAKE_CURRENT_BINARY_DIR}/${name}-${size}.png)
        list(APPEND pngs ${png})
        list(APPEND commands COMMAND ${GH_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg})
    endforeach()
    add_custom_command(OUTPUT ${output}
        ${commands}
        COMMAND ${Python3_EXECUTABLE} ${art_dir}/pack_ico.py ${output} ${pngs}
        DEPENDS ${svg} ${art_dir}/pack_ico.py
        COMMENT "Rendering ${name}.ico"
        VERBATIM)
endfunction()
