# Build rules for generated content. Asset folders call these; each rule writes below
# ${VANTELLE_ASSETS_DIR} and re-runs only when its source, the palette or its tool changed.
# Outputs are read from the sources' header lines at configure time, and editing a source
# re-runs the configure step so new entries get rules.

set(VANTELLE_PALETTE ${PROJECT_SOURCE_DIR}/assets/style/palette.txt CACHE INTERNAL "")
set(VANTELLE_HOUSE_FONT /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf CACHE INTERNAL "")

# Appends to out_var the generated files named by the header lines "<word> <path> ..." of source.
function(_vantelle_outputs_of source word out_var)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(STRINGS ${source} lines REGEX "^${word} ")
  set(outputs ${${out_var}})
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^${word} +([^ ]+)" _ "${line}")
    set(path ${CMAKE_MATCH_1})
    list(APPEND outputs ${VANTELLE_ASSETS_DIR}/${path})
    if(line MATCHES "variants=([^ ]+)")
      string(REPLACE "," ";" suffixes "${CMAKE_MATCH_1}")
      string(REGEX MATCH "^(.*)(\\.[^./]+)$" _ "${path}")
      foreach(suffix IN LISTS suffixes)
        list(APPEND outputs ${VANTELLE_ASSETS_DIR}/${CMAKE_MATCH_1}${suffix}${CMAKE_MATCH_2})
      endforeach()
    endif()
  endforeach()
  set(${out_var} ${outputs} PARENT_SCOPE)
endfunction()

# One generator run per source file: `tool <args> --out <assets> <source>`, producing the
# files the source's "<word> <path>" lines name. SKELETON: each .json also gives .atlas, .png.
function(_vantelle_generate out_var word tool)
  cmake_parse_arguments(ARG "SKELETON" "" "ARGS;SOURCES" ${ARGN})
  set(all ${${out_var}})
  foreach(source IN LISTS ARG_SOURCES)
    set(named)
    _vantelle_outputs_of(${source} ${word} named)
    set(outputs)
    foreach(file IN LISTS named)
      list(APPEND outputs ${file})
      if(ARG_SKELETON)
        string(REGEX REPLACE "\\.json$" "" stem "${file}")
        list(APPEND outputs ${stem}.atlas ${stem}.png)
      endif()
    endforeach()
    add_custom_command(OUTPUT ${outputs}
      COMMAND ${tool} ${ARG_ARGS} --out ${VANTELLE_ASSETS_DIR} ${source}
      DEPENDS ${tool} ${source} ${VANTELLE_PALETTE}
      COMMENT "${tool}: ${source}" VERBATIM)
    list(APPEND all ${outputs})
  endforeach()
  set(${out_var} ${all} PARENT_SCOPE)
endfunction()

# Cached so the rules see it from every asset folder, not only from this one.
set(VANTELLE_PAINTING_ARGS --palette ${VANTELLE_PALETTE} --font ${VANTELLE_HOUSE_FONT}
    CACHE INTERNAL "")

# Pixels per design unit of the painted pictures: 1 gives the design-size set, 2 a sharp
# high-resolution one from the same recipes.
set(VANTELLE_ART_SCALE 1 CACHE STRING "Pixels per design unit of painted pictures")

# vantelle_pictures(<out_var> <recipe>...): "picture <path> W H" entries, painted with cairo.
function(vantelle_pictures out_var)
  _vantelle_generate(${out_var} picture paint-pictures
                     ARGS ${VANTELLE_PAINTING_ARGS} --scale ${VANTELLE_ART_SCALE} SOURCES ${ARGN})
  set(${out_var} ${${out_var}} PARENT_SCOPE)
endfunction()

# vantelle_particles(<out_var> <source>...): property lists from "effect <path>" entries.
function(vantelle_particles out_var)
  _vantelle_generate(${out_var} effect write-particles ARGS --palette ${VANTELLE_PALETTE}
                     SOURCES ${ARGN})
  set(${out_var} ${${out_var}} PARENT_SCOPE)
endfunction()

# vantelle_documents(<out_var> <layout>...): scene documents from "document <path>" layouts.
function(vantelle_documents out_var)
  _vantelle_generate(${out_var} document write-document ARGS --palette ${VANTELLE_PALETTE}
                     SOURCES ${ARGN})
  set(${out_var} ${${out_var}} PARENT_SCOPE)
endfunction()

# vantelle_skeletons(<out_var> <rig>...): "skeleton <path.json>" rigs give .json, .atlas, .png.
function(vantelle_skeletons out_var)
  _vantelle_generate(${out_var} skeleton write-skeleton SKELETON ARGS ${VANTELLE_PAINTING_ARGS}
                     SOURCES ${ARGN})
  set(${out_var} ${${out_var}} PARENT_SCOPE)
endfunction()

# vantelle_sounds(<out_var> <recipe>...): one render-sound run per "sound"/"music"/"line"
# entry, so the many small sox and lame jobs spread over all cores.
function(vantelle_sounds out_var)
  set(all ${${out_var}})
  foreach(recipe IN LISTS ARGN)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${recipe})
    file(STRINGS ${recipe} lines REGEX "^ *(sound|music|line) ")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "^ *(sound|music|line) +([^ ]+)" _ "${line}")
      set(path ${CMAKE_MATCH_2})
      set(output ${VANTELLE_ASSETS_DIR}/${path})
      add_custom_command(OUTPUT ${output}
        COMMAND render-sound --recipe ${recipe} --entry ${path} --out ${output}
        DEPENDS render-sound ${recipe}
        COMMENT "Rendering ${path}" VERBATIM)
      list(APPEND all ${output})
    endforeach()
  endforeach()
  set(${out_var} ${all} PARENT_SCOPE)
endfunction()

# vantelle_bmfonts(<out_var> <source>...): each "bmfont <path.fnt>" entry gives the .fnt and
# its page <path>.png. The fonts the entries name are dependencies too.
function(vantelle_bmfonts out_var)
  set(all ${${out_var}})
  foreach(source IN LISTS ARGN)
    set(descriptions)
    _vantelle_outputs_of(${source} bmfont descriptions)
    set(outputs)
    foreach(description IN LISTS descriptions)
      string(REGEX REPLACE "\\.fnt$" ".png" page "${description}")
      list(APPEND outputs ${description} ${page})
    endforeach()
    file(STRINGS ${source} font_lines REGEX "^ +font ")
    get_filename_component(source_dir ${source} DIRECTORY)
    set(fonts)
    foreach(line IN LISTS font_lines)
      string(REGEX MATCH "^ +font +([^ ]+)" _ "${line}")
      get_filename_component(font ${CMAKE_MATCH_1} ABSOLUTE BASE_DIR ${source_dir})
      list(APPEND fonts ${font})
    endforeach()
    add_custom_command(OUTPUT ${outputs}
      COMMAND write-bmfont --palette ${VANTELLE_PALETTE} --out ${VANTELLE_ASSETS_DIR} ${source}
      DEPENDS write-bmfont ${source} ${VANTELLE_PALETTE} ${fonts}
      COMMENT "write-bmfont: ${source}" VERBATIM)
    list(APPEND all ${outputs})
  endforeach()
  set(${out_var} ${all} PARENT_SCOPE)
endfunction()
