set(QV_TEST_DEPS platform_services_notifications platform_services_device platform_audio)
# The sound manager is not in the build yet: a stand-in serves the online library and these tests
# until it lands. src/ comes first, so the real header wins once it is there.
target_include_directories(online PRIVATE "${CMAKE_CURRENT_LIST_DIR}/standin")
if(NOT EXISTS "${CMAKE_SOURCE_DIR}/src/ui/AudioManager.h")
  target_sources(${target} PRIVATE "${CMAKE_CURRENT_LIST_DIR}/standin/ui/AudioManager.cpp")
  target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_LIST_DIR}/standin")
endif()
