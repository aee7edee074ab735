# cmake -DSOURCE_DIR=<tree> -P CheckLayers.cmake
# Fails when a file includes a header of a layer above its own. A quoted include is resolved by
# its file name to the folder that holds that header; includes of other libraries pass.
#   app -> rules -> ui -> core -> common
#              \-> data --------^
# Tests may include every layer but the program's app folder (except the app's own tests).

cmake_minimum_required(VERSION 3.21)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR not set")
endif()

function(layer_kind folder out)
  if(folder MATCHES "/tests$" OR folder STREQUAL "tests" OR folder MATCHES "^faults")
    if(folder STREQUAL "ridedu/app/tests")
      set(kind app_tests)
    else()
      set(kind tests)
    endif()
  elseif(folder STREQUAL "database")
    set(kind database)
  elseif(folder STREQUAL "common")
    set(kind common)
  elseif(folder STREQUAL "common/ui")
    set(kind common_ui)
  elseif(folder STREQUAL "common/testsupport")
    set(kind testsupport)
  elseif(folder STREQUAL "ridedu/data")
    set(kind data)
  elseif(folder STREQUAL "ridedu/rules")
    set(kind rules)
  elseif(folder MATCHES "^ridedu/[a-z]+/core$")
    set(kind core)
  elseif(folder MATCHES "^ridedu/[a-z]+/ui$")
    set(kind ui)
  elseif(folder STREQUAL "ridedu/app")
    set(kind app)
  elseif(folder STREQUAL "verado/core")
    set(kind verado_core)
  elseif(folder MATCHES "^verado")
    set(kind verado)
  elseif(folder MATCHES "^bench")
    set(kind bench)
  else()
    set(kind other)
  endif()
  set(${out} ${kind} PARENT_SCOPE)
endfunction()

set(allowed_database database)
set(allowed_common common database)
set(allowed_common_ui common_ui common database)
set(allowed_testsupport testsupport common database)
set(allowed_data data common database)
set(allowed_core core common database)
set(allowed_rules rules data core common database)
set(allowed_ui ui core data common_ui common database)
set(allowed_app app rules ui core data common_ui common database)
set(allowed_tests tests testsupport rules ui core data common_ui common database verado_core bench)
set(allowed_app_tests app_tests ${allowed_tests} app)
set(allowed_verado_core verado_core common database)
set(allowed_verado verado verado_core common_ui common database)
set(allowed_bench bench rules ui core data common_ui common testsupport database)
set(allowed_other ${allowed_app_tests} verado)

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/common/*.h ${SOURCE_DIR}/common/*.cpp
     ${SOURCE_DIR}/database/*.h ${SOURCE_DIR}/database/*.cpp
     ${SOURCE_DIR}/ridedu/*.h ${SOURCE_DIR}/ridedu/*.cpp
     ${SOURCE_DIR}/verado/*.h ${SOURCE_DIR}/verado/*.cpp
     ${SOURCE_DIR}/bench/*.h ${SOURCE_DIR}/bench/*.cpp
     ${SOURCE_DIR}/faults/*.h ${SOURCE_DIR}/faults/*.cpp)

# Where each header lives; a name held by two folders is itself a fault, since the flat include
# paths would pick one of them silently.
set(faults "")
foreach(f ${files})
  if(f MATCHES "\\.h$")
    get_filename_component(name ${f} NAME)
    get_filename_component(dir ${f} DIRECTORY)
    string(MAKE_C_IDENTIFIER "h_${name}" key)
    if(DEFINED ${key} AND NOT "${${key}}" STREQUAL "${dir}")
      string(APPEND faults "  ${name} is in both ${${key}} and ${dir}\n")
    endif()
    set(${key} ${dir})
  endif()
endforeach()

foreach(f ${files})
  get_filename_component(dir ${f} DIRECTORY)
  layer_kind(${dir} from)
  file(STRINGS ${SOURCE_DIR}/${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    get_filename_component(name ${header} NAME)
    string(MAKE_C_IDENTIFIER "h_${name}" key)
    if(NOT DEFINED ${key})
      continue()
    endif()
    set(target_dir ${${key}})
    layer_kind(${target_dir} to)
    list(FIND allowed_${from} ${to} at)
    if(at EQUAL -1)
      string(APPEND faults "  ${f} (${from}) includes ${target_dir}/${name} (${to})\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that run against the layers:\n${faults}")
endif()
list(LENGTH files count)
message(STATUS "Layers hold over ${count} files")
