# qv_library(NAME DEPS ...): a static library from every .cpp in the calling folder. NAME follows
# the folder (src/platform/engine -> platform_engine). Headers are included as "platform/engine/X.h".
# DEPS names every library whose headers the folder's files include (tests/layering checks it).
function(qv_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  qv_export_headers(${name} include_root)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)  # headers only
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${include_root}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    target_compile_definitions(${name} INTERFACE GLM_FORCE_LEFT_HANDED GLM_ENABLE_EXPERIMENTAL)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  set_property(GLOBAL APPEND PROPERTY QV_STATIC_LIBRARIES ${name})
  target_include_directories(${name} PUBLIC "${include_root}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  qv_warnings(${name})
endfunction()

# A library exports its own folder's headers, not the whole source tree: links to them stand under
# build/include/NAME at the path they are included by, so a library sees the headers of what it
# links and nothing else.
function(qv_export_headers name out_root)
  set(root "${CMAKE_BINARY_DIR}/include/${name}")
  file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}/${folder}")
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  foreach(header IN LISTS headers)
    get_filename_component(header_name "${header}" NAME)
    file(CREATE_LINK "${header}" "${root}/${folder}/${header_name}" SYMBOLIC)
  endforeach()
  set(${out_root} "${root}" PARENT_SCOPE)
endfunction()

function(qv_warnings target)
  # GCC 12 reports impossible std::string copies as overlapping at -O3 (a known false positive).
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  target_compile_definitions(${target} PUBLIC GLM_FORCE_LEFT_HANDED GLM_ENABLE_EXPERIMENTAL)
endfunction()

# Links every library of the game whole: components register themselves with the scene loader from
# static initialisers, which the linker would otherwise drop as unreferenced.
# The libraries are also linked the usual way, for their own dependencies.
function(qv_link_whole_game target)
  get_property(libraries GLOBAL PROPERTY QV_STATIC_LIBRARIES)
  set(archives "")
  foreach(library IN LISTS libraries)
    list(APPEND archives "$<TARGET_FILE:${library}>")
  endforeach()
  target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${archives} "LINKER:--no-whole-archive")
  target_link_libraries(${target} PRIVATE ${libraries})
endfunction()
