set(QV_TEST_DEPS characters_destination core profile ui platform_physics platform_anim platform_input platform_ui
  platform_render_scene platform_engine)
# The screen and round scenes name components of every library, which register from static
# initialisers: link the game whole, as the app does.
qv_link_whole_game(${target})
