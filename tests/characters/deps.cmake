set(QV_TEST_DEPS characters_destination core profile platform_physics platform_anim platform_input platform_ui
  platform_render_scene)
if(TARGET ui)
  list(APPEND QV_TEST_DEPS core ads ui)
endif()
# Pieces not in the build yet (round controller, sound, emotes, the widgets the qualification service
# uses): stand-ins serve the characters library and these tests until they land, ours first, then
# those of the core and ads tests. A stand-in's source drops out once the real header is in src/.
target_include_directories(characters PRIVATE "${CMAKE_CURRENT_LIST_DIR}/standin"
  "${CMAKE_CURRENT_LIST_DIR}/../core/standin")
# src/ first, so that a real header wins over its stand-in.
target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_CURRENT_LIST_DIR}/standin"
  "${CMAKE_CURRENT_LIST_DIR}/../core/standin" "${CMAKE_CURRENT_LIST_DIR}/../ads/standin")
if(NOT EXISTS "${CMAKE_SOURCE_DIR}/src/core/GameManager.h")
  target_sources(${target} PRIVATE "${CMAKE_CURRENT_LIST_DIR}/standin/core/GameManager.cpp")
endif()
foreach(standin ui/Popup ui/AudioManager ui/FPS)
  if(NOT EXISTS "${CMAKE_SOURCE_DIR}/src/${standin}.h")
    target_sources(${target} PRIVATE "${CMAKE_CURRENT_LIST_DIR}/../core/standin/${standin}.cpp")
  endif()
endforeach()
if(NOT EXISTS "${CMAKE_SOURCE_DIR}/src/ui/ToastUIScript.h")
  target_sources(${target} PRIVATE "${CMAKE_CURRENT_LIST_DIR}/../ads/standin/ui/ToastUIScript.cpp")
endif()
