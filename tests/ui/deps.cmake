# The widgets' tests stage the roster and the scene flow that hand them names and scene kinds.
set(QV_TEST_DEPS ui core platform_prefs)
