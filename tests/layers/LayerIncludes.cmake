# Fails when a source file includes a layer above its own. All layers share one
# include root (src/), so the compiler alone would let system reach editor/core.
# Run as: cmake -DSOURCE_DIR=<src folder> -P LayerIncludes.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "LayerIncludes: SOURCE_DIR must name the src folder")
endif()

# What each layer may include, itself included: exactly what its library links
# in the CMake files, so everything of ours points down.
set(allowed_system system)
set(allowed_editor/pascal editor/pascal system)
set(allowed_editor/core editor/core editor/pascal system)
set(allowed_editor/view editor/view editor/core editor/pascal widgets system)
set(allowed_widgets widgets system)
set(allowed_running running editor/core editor/pascal system)
set(allowed_dialogs dialogs widgets system)
set(allowed_app app running dialogs widgets editor/view editor/core editor/pascal system)
set(layers system editor/pascal editor/core editor/view widgets running dialogs app)
# Single headers a layer may read from a layer above it without linking it:
# the language speaks in the core's line and byte indexes and style runs,
# plain values with no code behind them, and nothing else of the core.
set(headers_editor/pascal editor/core/Types.h editor/core/StyleRun.h)

# The layer a path below src/ belongs to; "editor" alone is no layer.
function(layer_of path out)
  if(path MATCHES "^editor/(core|view|pascal)/")
    set(${out} "editor/${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT sources)
set(faults "")
set(checked 0)
foreach(file IN LISTS sources)
  layer_of("${file}" from)
  if(NOT from IN_LIST layers)
    string(APPEND faults "\n  src/${file} lies outside every layer")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" target "${line}")
    # Only our own headers count; <gtk/gtk.h> and <string> are nobody's layer.
    if(NOT target MATCHES "^(system|editor|widgets|running|dialogs|app)/")
      continue()
    endif()
    layer_of("${target}" to)
    if(NOT to IN_LIST allowed_${from} AND NOT target IN_LIST headers_${from})
      list(JOIN allowed_${from} ", " may)
      if(headers_${from})
        list(JOIN headers_${from} ", " headers)
        string(APPEND may " (and of the rest only ${headers})")
      endif()
      string(APPEND faults "\n  src/${file} includes ${target}: ${from} may include only ${may}")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "A layer includes a layer above it:${faults}")
endif()
message(STATUS "Layers: ${checked} files include only the layers below them")
