set(QV_TEST_DEPS platform_engine)
