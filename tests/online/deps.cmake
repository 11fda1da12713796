# The connectivity watch and the update prompt live with the match flow, over the prompts' fixture.
set(QV_TEST_DEPS core platform_services_notifications platform_services_device platform_audio)
