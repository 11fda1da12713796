set(QV_TEST_DEPS ads platform_services_ads platform_prefs)
# Pieces not in the build yet: stand-ins serve the core library and these tests until they land.
# A stand-in's source drops out by itself once the real header is in src/.
target_include_directories(core PRIVATE "${CMAKE_CURRENT_LIST_DIR}/standin")
# src/ first, so that a real header wins over its stand-in.
target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_CURRENT_LIST_DIR}/standin"
  "${CMAKE_CURRENT_LIST_DIR}/../ads/standin")
foreach(standin ui/Popup core/GameManager core/Pooler ui/AudioManager ui/FPS)
  if(NOT EXISTS "${CMAKE_SOURCE_DIR}/src/${standin}.h")
    target_sources(${target} PRIVATE "${CMAKE_CURRENT_LIST_DIR}/standin/${standin}.cpp")
  endif()
endforeach()
if(NOT EXISTS "${CMAKE_SOURCE_DIR}/src/ui/ToastUIScript.h")
  target_sources(${target} PRIVATE "${CMAKE_CURRENT_LIST_DIR}/../ads/standin/ui/ToastUIScript.cpp")
endif()
