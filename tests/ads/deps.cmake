set(QV_TEST_DEPS ads ui platform_services_ads analytics online platform_prefs)
