set(QV_TEST_DEPS core ui characters ads online platform_anim platform_ui platform_render_scene platform_prefs)
# Scene files name the services and widgets, which register from static initialisers: link them whole.
target_link_options(${target} PRIVATE "LINKER:--whole-archive" "$<TARGET_FILE:core>" "$<TARGET_FILE:ui>"
  "$<TARGET_FILE:characters>" "$<TARGET_FILE:ads>" "$<TARGET_FILE:online>" "$<TARGET_FILE:platform_ui>"
  "$<TARGET_FILE:platform_anim>" "$<TARGET_FILE:platform_render_scene>"
  "LINKER:--no-whole-archive")
