set(QV_TEST_DEPS characters characters_destination core profile platform_physics platform_anim platform_input
  platform_ui platform_render_scene platform_render platform_engine)
if(TARGET ui)
  list(APPEND QV_TEST_DEPS ads ui)
endif()
