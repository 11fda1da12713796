set(QV_TEST_DEPS core characters ads ui platform_services_ads platform_prefs)
