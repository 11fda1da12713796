# The components register from static initialisers that only scene files reach: link the library whole.
target_link_options(${target} PRIVATE "LINKER:--whole-archive" "$<TARGET_FILE:platform_ui>" "LINKER:--no-whole-archive")
