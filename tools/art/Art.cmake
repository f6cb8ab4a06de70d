# Build-time art: the application icon, the interface typeface and the skin pictures.
set(GH_SKIN_ART_DIR ${CMAKE_BINARY_DIR}/skin-art)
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

# The typeface generator needs fontTools (Debian's python3-fonttools): take the first Python
# that has it, the configured one or the system's.
function(gh_find_fonttools_python out)
    foreach(candidate ${Python3_EXECUTABLE} /usr/bin/python3)
        execute_process(COMMAND ${candidate} -c "import fontTools" RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
        if(NOT failed)
            set(${out} ${candidate} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "No Python with fontTools found: run scripts/setup.sh (python3-fonttools)")
endfunction()

# gh_skin_art(): defines the target gh_skin_art, which makes, in ${GH_SKIN_ART_DIR}:
#   typeface/Glyphard.ttf, typeface/GlyphardBold.ttf   the interface typeface (GHFONT)
#   art/Glyphard.skin.rc, art/GlyphardUpdater.skin.rc   the pictures as resource lines
#   art/SkinLayout.h, art/SkinPalette.h, art/manifest.tsv  the layout, the palette and the list of pictures
function(gh_skin_art)
    set(tools ${CMAKE_SOURCE_DIR}/tools)
    set(out ${GH_SKIN_ART_DIR})
    gh_find_fonttools_python(font_python)
    set(nanum /usr/share/fonts/truetype/nanum)
    set(regular ${out}/typeface/Glyphard.ttf)
    set(bold ${out}/typeface/GlyphardBold.ttf)
    add_custom_command(OUTPUT ${regular} ${bold}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/typeface
        COMMAND ${font_python} ${tools}/typeface/make_typeface.py ${regular} ${bold}
                ${nanum}/NanumGothic.ttf ${nanum}/NanumGothicBold.ttf
        DEPENDS ${tools}/typeface/make_typeface.py ${nanum}/NanumGothic.ttf ${nanum}/NanumGothicBold.ttf
        COMMENT "Making the interface typeface Glyphard"
        VERBATIM)

    file(GLOB art_sources CONFIGURE_DEPENDS ${tools}/art/*.py ${tools}/art/*.svg)
    set(art_outputs ${out}/art/Glyphard.skin.rc ${out}/art/GlyphardUpdater.skin.rc ${out}/art/SkinLayout.h
        ${out}/art/SkinPalette.h
        ${out}/art/manifest.tsv)
    add_custom_command(OUTPUT ${art_outputs}
        COMMAND ${Python3_EXECUTABLE} ${tools}/art/skinart.py ${out}/art ${out}/typeface
        DEPENDS ${art_sources} ${regular} ${bold}
        COMMENT "Rendering the skin pictures"
        VERBATIM)
    add_custom_target(gh_skin_art DEPENDS ${regular} ${bold} ${art_outputs})
endfunction()
