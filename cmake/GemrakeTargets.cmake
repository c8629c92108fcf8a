# Helpers shared by every folder of the project.

function(gemrake_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
endfunction()

# gemrake_library(<name> [DEPS <public deps>...] [PRIVATE_DEPS <deps>...])
# One static library per source folder: every .cpp of the folder belongs to it.
function(gemrake_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    # A folder with headers only (or not yet started) still takes part in the chain.
    add_library(gemrake_${name} INTERFACE)
    target_include_directories(gemrake_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(gemrake_${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(gemrake_${name} STATIC ${srcs})
  target_include_directories(gemrake_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(gemrake_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  gemrake_warnings(gemrake_${name})
endfunction()

# gemrake_tool(<name> SOURCES ... [DEPS ...]): a program under tools/ that the build runs.
function(gemrake_tool name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tools)
  gemrake_warnings(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)
endfunction()
