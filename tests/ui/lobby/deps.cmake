set(QV_TEST_DEPS ui platform_prefs platform_render_scene)
