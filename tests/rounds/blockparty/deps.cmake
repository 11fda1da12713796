set(QV_TEST_DEPS characters characters_destination characters_race core profile platform_physics platform_anim
  platform_input platform_ui platform_render_scene platform_render platform_engine)
if(TARGET ui)
  list(APPEND QV_TEST_DEPS ads ui)
endif()
list(APPEND QV_TEST_DEPS characters_obstacles characters_seesaw)
# The Block Party field is read from its scene file, whose components (the round systems' among them)
# come from every library and register from static initialisers: link the game whole, as the app does.
qv_link_whole_game(${target})
