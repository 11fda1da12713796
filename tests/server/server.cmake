# The server program itself: its options, and a refusal of an unknown storage.
add_test(NAME server.help COMMAND quorvix-server --help)
set_tests_properties(server.help PROPERTIES PASS_REGULAR_EXPRESSION "--port.*--db.*--rate.*--log-level")
add_test(NAME server.unknown_storage_is_refused COMMAND quorvix-server --db mysql://somewhere --port 0)
set_tests_properties(server.unknown_storage_is_refused PROPERTIES
  WILL_FAIL TRUE)
