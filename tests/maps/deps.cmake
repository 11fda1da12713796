set(QV_TEST_DEPS online nlohmann_json::nlohmann_json)
