set(QV_TEST_DEPS ui platform_prefs)
