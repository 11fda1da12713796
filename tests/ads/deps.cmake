set(QV_TEST_DEPS platform_services_ads analytics online platform_prefs)
# The toast widget is not in the build yet: a stand-in that records the toasts serves the ads
# library and these tests until it lands.
target_include_directories(ads PRIVATE "${CMAKE_CURRENT_LIST_DIR}/standin")
# src/ first, so that a real header wins over its stand-in.
target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_CURRENT_LIST_DIR}/standin")
target_sources(${target} PRIVATE "${CMAKE_CURRENT_LIST_DIR}/standin/ui/ToastUIScript.cpp")
