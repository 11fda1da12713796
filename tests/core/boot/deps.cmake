set(QV_TEST_DEPS core ui characters ads online platform_anim platform_ui platform_render_scene platform_prefs)
# Scene files name the services and widgets of every library, which register from static
# initialisers: link the game whole, as the app does.
qv_link_whole_game(${target})
