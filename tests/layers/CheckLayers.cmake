cmake_minimum_required(VERSION 3.20)
# Fails when an include climbs a floor of the layer diagram in docs/architecture.md, or when
# the engine names the product. Run as: cmake -DROOT=<checkout> -P CheckLayers.cmake
#
# Each rule: a folder, then the folders its files may include besides its own.
set(rules
  "engine/math|engine/math"
  "engine/base|engine/math"
  "engine/platform|engine/base engine/math"
  "engine/scene|engine/base engine/math engine/platform engine/scheduler engine/actions engine/event engine/director engine/renderer engine/2d"
  "engine/scheduler|engine/base engine/math engine/platform"
  "engine/actions|engine/base engine/math engine/platform engine/scene engine/scheduler engine/2d engine/director engine/renderer engine/event"
  "engine/event|engine/base engine/math engine/platform engine/scene engine/scheduler engine/director engine/renderer engine/actions engine/2d"
  "engine/director|engine/base engine/math engine/platform engine/scene engine/scheduler engine/actions engine/event engine/renderer engine/2d"
  "engine/renderer|engine/base engine/math engine/platform engine/scene engine/scheduler engine/actions engine/event engine/director engine/2d"
  "engine/2d|engine/base engine/math engine/platform engine/scene engine/scheduler engine/actions engine/event engine/director engine/renderer"
  "engine/audio|engine/base engine/math engine/platform engine/scene engine/scheduler engine/actions engine/event engine/director engine/renderer engine/2d"
  "spine|"
  "spine/engine|spine engine"
  "platform|engine"
  "config|platform engine"
  "toolkit|platform engine spine"
  "framework|toolkit config platform engine spine"
  "game|app framework toolkit config platform engine spine"
  "app|game framework toolkit config platform engine spine"
  "hosts/common|toolkit platform engine"
  "hosts/desktop|hosts/common engine"
  "hosts/headless|hosts/common toolkit platform engine"
  "hosts/android|platform engine"
  "hosts/bridge|framework toolkit config platform engine"
  "hosts/main|hosts app engine")

set(failures "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(LENGTH parts count)
  set(allowed "${folder}")
  if(count GREATER 1)
    list(GET parts 1 more)
    string(REPLACE " " ";" more "${more}")
    list(APPEND allowed ${more})
  endif()
  # A folder's own rule covers its direct files; subfolders with a rule of their own are
  # checked by that rule.
  file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp
       ${ROOT}/${folder}/*.inl)
  foreach(source IN LISTS sources)
    set(owner "")
    foreach(other IN LISTS rules)
      string(REGEX REPLACE "\\|.*" "" otherFolder "${other}")
      string(LENGTH "${otherFolder}" length)
      string(LENGTH "${owner}" ownerLength)
      if(source MATCHES "^${otherFolder}/" AND length GREATER ownerLength)
        set(owner "${otherFolder}")
      endif()
    endforeach()
    if(NOT owner STREQUAL folder)
      continue()
    endif()
    file(STRINGS ${ROOT}/${source} includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" included "${line}")
      if(NOT included MATCHES "/")
        continue()
      endif()
      set(permitted FALSE)
      foreach(floor IN LISTS allowed)
        if(included MATCHES "^${floor}/")
          set(permitted TRUE)
        endif()
      endforeach()
      if(NOT permitted)
        string(APPEND failures "${source}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

file(GLOB_RECURSE engineFiles ${ROOT}/engine/*)
foreach(engineFile IN LISTS engineFiles)
  file(STRINGS ${engineFile} named REGEX "[Vv][Aa][Nn][Tt][Ee][Ll][Ll][Ee]")
  if(named)
    string(APPEND failures "${engineFile}: names the product\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "includes against the layers:\n${failures}")
endif()
