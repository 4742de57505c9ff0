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

# vantelle_pictures(<out_var> <recipe>...): one paint-pictures run per recipe file.
function(vantelle_pictures out_var)
  set(all ${${out_var}})
  foreach(recipe IN LISTS ARGN)
    set(outputs)
    _vantelle_outputs_of(${recipe} picture outputs)
    add_custom_command(OUTPUT ${outputs}
      COMMAND paint-pictures --palette ${VANTELLE_PALETTE} --font ${VANTELLE_HOUSE_FONT}
              --out ${VANTELLE_ASSETS_DIR} ${recipe}
      DEPENDS paint-pictures ${recipe} ${VANTELLE_PALETTE}
      COMMENT "Painting pictures of ${recipe}" VERBATIM)
    list(APPEND all ${outputs})
  endforeach()
  set(${out_var} ${all} PARENT_SCOPE)
endfunction()

# vantelle_particles(<out_var> <source>...): property lists from "effect <path>" entries.
function(vantelle_particles out_var)
  set(all ${${out_var}})
  foreach(source IN LISTS ARGN)
    set(outputs)
    _vantelle_outputs_of(${source} effect outputs)
    add_custom_command(OUTPUT ${outputs}
      COMMAND write-particles --palette ${VANTELLE_PALETTE} --out ${VANTELLE_ASSETS_DIR} ${source}
      DEPENDS write-particles ${source} ${VANTELLE_PALETTE}
      COMMENT "Writing particle effects of ${source}" VERBATIM)
    list(APPEND all ${outputs})
  endforeach()
  set(${out_var} ${all} PARENT_SCOPE)
endfunction()

# vantelle_documents(<out_var> <layout>...): scene documents from "document <path>" layouts.
function(vantelle_documents out_var)
  set(all ${${out_var}})
  foreach(layout IN LISTS ARGN)
    set(outputs)
    _vantelle_outputs_of(${layout} document outputs)
    add_custom_command(OUTPUT ${outputs}
      COMMAND write-document --palette ${VANTELLE_PALETTE} --out ${VANTELLE_ASSETS_DIR} ${layout}
      DEPENDS write-document ${layout} ${VANTELLE_PALETTE}
      COMMENT "Writing scene document ${layout}" VERBATIM)
    list(APPEND all ${outputs})
  endforeach()
  set(${out_var} ${all} PARENT_SCOPE)
endfunction()

# vantelle_skeletons(<out_var> <rig>...): "skeleton <path.json>" rigs give .json, .atlas, .png.
function(vantelle_skeletons out_var)
  set(all ${${out_var}})
  foreach(rig IN LISTS ARGN)
    set(json)
    _vantelle_outputs_of(${rig} skeleton json)
    set(outputs)
    foreach(file IN LISTS json)
      string(REGEX REPLACE "\\.json$" "" stem "${file}")
      list(APPEND outputs ${file} ${stem}.atlas ${stem}.png)
    endforeach()
    add_custom_command(OUTPUT ${outputs}
      COMMAND write-skeleton --palette ${VANTELLE_PALETTE} --font ${VANTELLE_HOUSE_FONT}
              --out ${VANTELLE_ASSETS_DIR} ${rig}
      DEPENDS write-skeleton ${rig} ${VANTELLE_PALETTE}
      COMMENT "Writing skeleton ${rig}" VERBATIM)
    list(APPEND all ${outputs})
  endforeach()
  set(${out_var} ${all} PARENT_SCOPE)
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
