set(QV_TEST_DEPS quorvix_server_core)
