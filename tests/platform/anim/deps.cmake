set(QV_TEST_DEPS platform_tween platform_render_scene)
# The components register from static initialisers that only scene files reach: link the libraries whole.
target_link_options(${target} PRIVATE "LINKER:--whole-archive" "$<TARGET_FILE:platform_anim>"
  "$<TARGET_FILE:platform_tween>" "LINKER:--no-whole-archive")
