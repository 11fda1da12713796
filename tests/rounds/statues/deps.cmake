set(QV_TEST_DEPS characters characters_destination characters_race core profile platform_physics platform_anim
  platform_input platform_ui platform_render_scene platform_render platform_engine)
if(TARGET ui)
  list(APPEND QV_TEST_DEPS ads ui)
endif()
# The Statues course is read from its scene file, whose components (the round HUD's among them) register
# from static initialisers.
list(APPEND QV_TEST_DEPS characters_obstacles characters_seesaw)
target_link_options(${target} PRIVATE "LINKER:--whole-archive" "$<TARGET_FILE:rounds_statues>"
  "$<TARGET_FILE:platform_physics>" "$<TARGET_FILE:platform_render_scene>" "$<TARGET_FILE:core>" "LINKER:--no-whole-archive")
