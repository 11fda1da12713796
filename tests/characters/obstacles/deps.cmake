set(QV_TEST_DEPS core ui profile platform_physics platform_tween platform_anim platform_render_scene platform_engine)
# The round controller is being written beside us: until it is committed, a stand-in of its starting
# phase serves the library and these tests (a half-written copy in the work tree must not decide).
execute_process(COMMAND git ls-files --error-unmatch src/core/GameManager.h WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
  RESULT_VARIABLE qv_game_manager_untracked OUTPUT_QUIET ERROR_QUIET)
if(qv_game_manager_untracked)
  target_include_directories(characters_obstacles BEFORE PRIVATE "${CMAKE_CURRENT_LIST_DIR}/standin")
  target_include_directories(${target} BEFORE PRIVATE "${CMAKE_CURRENT_LIST_DIR}/standin")
  target_sources(${target} PRIVATE "${CMAKE_CURRENT_LIST_DIR}/standin/core/GameManager.cpp")
endif()
