# The components register from static initialisers that only scene files reach: link the library whole.
target_link_options(${target} PRIVATE "LINKER:--whole-archive" "$<TARGET_FILE:platform_physics>"
  "LINKER:--no-whole-archive")
# The motor's tests run the benchmark course itself.
target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/bench")
