set(QV_TEST_DEPS online characters_destination core profile ui platform_physics platform_anim platform_input platform_ui
  platform_render_scene platform_engine)
# The screen scenes name the light, sky and camera components, the buttons' key shortcuts and the
# connectivity check, which register from static initialisers.
target_link_options(${target} PRIVATE "LINKER:--whole-archive" "$<TARGET_FILE:online>" "$<TARGET_FILE:platform_render_scene>"
  "$<TARGET_FILE:platform_ui>" "LINKER:--no-whole-archive")
