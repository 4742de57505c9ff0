# Adds every immediate subfolder of the current folder that has a CMakeLists.txt,
# so areas owned by different people plug in without editing a shared list.
# -DVANTELLE_ONLY_AREAS="audio;config" limits tests/, bench/ and fuzz/ to those areas,
# for a quick build of one piece.
function(add_area_subdirectories)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  get_filename_component(parent ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  foreach(child IN LISTS children)
    if(NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} OR
       NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      continue()
    endif()
    if(VANTELLE_ONLY_AREAS AND parent MATCHES "^(tests|bench|fuzz)$" AND
       NOT child IN_LIST VANTELLE_ONLY_AREAS AND NOT child STREQUAL "support")
      continue()
    endif()
    add_subdirectory(${child})
  endforeach()
endfunction()
