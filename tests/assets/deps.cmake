set(QV_TEST_DEPS nlohmann_json::nlohmann_json)
# The registry must hold every type the game registers, as in the app.
qv_link_whole_game(${target})
