set(QV_TEST_DEPS characters characters_destination core profile platform_physics platform_anim platform_render_scene
  platform_render platform_engine)
# The round is also read from its scene file, whose components (the round systems' among them) come
# from every library and register from static initialisers: link the game whole, as the app does.
qv_link_whole_game(${target})
