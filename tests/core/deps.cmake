set(QV_TEST_DEPS ads platform_services_ads platform_prefs)
# Widgets not in the build yet: stand-ins serve the core library and these tests until they land.
target_include_directories(core PRIVATE "${CMAKE_CURRENT_LIST_DIR}/standin")
target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_LIST_DIR}/standin")
target_sources(${target} PRIVATE "${CMAKE_CURRENT_LIST_DIR}/standin/ui/Popup.cpp")
target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_LIST_DIR}/../ads/standin")
target_sources(${target} PRIVATE "${CMAKE_CURRENT_LIST_DIR}/../ads/standin/ui/ToastUIScript.cpp")
