set(QV_TEST_DEPS ui platform_prefs platform_render_scene)
# The lobby scene names components of every library, which register from static initialisers:
# link the game whole, as the app does.
qv_link_whole_game(${target})
