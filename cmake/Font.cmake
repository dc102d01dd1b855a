# The text font comes from Debian's font package at build time (tools/deps installs it); font
# files are never committed. It lands in <build>/fonts, where the renderer looks for it beside
# the program; packaged builds put the same files under the assets' fonts/ folder.
set(SNARE_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
set(snare_font_source /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${snare_font_source}/${font})
    message(FATAL_ERROR "${snare_font_source}/${font} is missing: install fonts-dejavu-core (tools/deps does)")
  endif()
  configure_file(${snare_font_source}/${font} ${SNARE_FONT_DIR}/${font} COPYONLY)
endforeach()
if(TARGET snare_render)
  get_target_property(snare_render_type snare_render TYPE)
  if(NOT snare_render_type STREQUAL "INTERFACE_LIBRARY")
    target_compile_definitions(snare_render PRIVATE SNARE_FONT_DIR="${SNARE_FONT_DIR}")
  endif()
endif()
