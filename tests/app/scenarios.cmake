# Runs of the real game binary, as a player's machine would start it.
set(scenario_home "${CMAKE_CURRENT_BINARY_DIR}/scenario-home")

add_test(NAME app.headless_boot
  COMMAND quorvix --headless --seed 7 --seconds 5 --data-dir "${scenario_home}/boot"
          --events "${scenario_home}/boot-events.jsonl")
set_tests_properties(app.headless_boot PROPERTIES
  FIXTURES_SETUP boot_events)

# The events file must show the start-up scene loaded.
add_test(NAME app.headless_boot_events
  COMMAND ${CMAKE_COMMAND} -E cat "${scenario_home}/boot-events.jsonl")
set_tests_properties(app.headless_boot_events PROPERTIES
  FIXTURES_REQUIRED boot_events
  PASS_REGULAR_EXPRESSION "\"type\":\"scene_loaded\",\"name\":\"Startup\",\"index\":0")

add_test(NAME app.malformed_scene_names_the_file
  COMMAND quorvix --headless --seconds 1 --data-dir "${scenario_home}/broken"
          --assets "${CMAKE_CURRENT_LIST_DIR}/fixtures/broken")
set_tests_properties(app.malformed_scene_names_the_file PROPERTIES
  PASS_REGULAR_EXPRESSION "scenes/Broken.json: object \"Course/Spinner 3\".*NoSuchComponent")

add_test(NAME app.bad_option_is_refused COMMAND quorvix --speed warp)
set_tests_properties(app.bad_option_is_refused PROPERTIES WILL_FAIL TRUE)

add_test(NAME app.help COMMAND quorvix --help)
set_tests_properties(app.help PROPERTIES PASS_REGULAR_EXPRESSION "--headless")

# A frame rendered offscreen, as the screenshot option promises without a display.
add_test(NAME app.screenshot_offscreen
  COMMAND quorvix --screenshot "${scenario_home}/menu.png" --seconds 3 --data-dir "${scenario_home}/shot")
set_tests_properties(app.screenshot_offscreen PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen"
  PASS_REGULAR_EXPRESSION "Screenshot written to .*menu.png")

# A whole Race1 round with the autopilot: 50 characters start and the round comes to an end.
add_test(NAME app.race1_round
  COMMAND quorvix --headless --autopilot --matches 1 --round-scene Race1 --seed 3 --seconds 400
          --log-level error --data-dir "${scenario_home}/race1" --events "${scenario_home}/race1-events.jsonl")
set_tests_properties(app.race1_round PROPERTIES FIXTURES_SETUP race1_events)

add_test(NAME app.race1_round_events
  COMMAND ${CMAKE_COMMAND} -E cat "${scenario_home}/race1-events.jsonl")
set_tests_properties(app.race1_round_events PROPERTIES
  FIXTURES_REQUIRED race1_events
  PASS_REGULAR_EXPRESSION "\"type\":\"round_started\",\"round\":1,\"map\":7,\"scene\":\"Race1\",\"characters\":50.*\"type\":\"round_over\",\"round\":1,\"map\":7")

# The bots get over the course in time: round 1 fills all twenty qualifying places before the clock.
add_test(NAME app.race1_round_twenty_qualify
  COMMAND ${CMAKE_COMMAND} -E cat "${scenario_home}/race1-events.jsonl")
set_tests_properties(app.race1_round_twenty_qualify PROPERTIES
  FIXTURES_REQUIRED race1_events
  PASS_REGULAR_EXPRESSION "\"type\":\"rank\",\"round\":1,\"index\":[0-9]+,\"rank\":20,.*\"type\":\"round_over\",\"round\":1,")

# A whole see-saw round with the autopilot: 50 characters start on the wide grid and the round ends.
add_test(NAME app.seesaw_round
  COMMAND quorvix --headless --autopilot --matches 1 --round-scene SeeSaw --seed 5 --seconds 400
          --log-level error --data-dir "${scenario_home}/seesaw" --events "${scenario_home}/seesaw-events.jsonl")
set_tests_properties(app.seesaw_round PROPERTIES FIXTURES_SETUP seesaw_events)

add_test(NAME app.seesaw_round_events
  COMMAND ${CMAKE_COMMAND} -E cat "${scenario_home}/seesaw-events.jsonl")
set_tests_properties(app.seesaw_round_events PROPERTIES
  FIXTURES_REQUIRED seesaw_events
  PASS_REGULAR_EXPRESSION "\"type\":\"round_started\",\"round\":1,\"map\":1,\"scene\":\"SeeSaw\",\"characters\":50.*\"type\":\"rank\",\"round\":1,\"index\":[0-9]+,\"rank\":1,.*\"type\":\"round_over\",\"round\":1,\"map\":1")

# A whole Jump Club round with the autopilot: 50 characters start on the turning platform and the round ends.
add_test(NAME app.jumpclub_round
  COMMAND quorvix --headless --autopilot --matches 1 --round-scene JumpClub --seed 5 --seconds 400
          --log-level error --data-dir "${scenario_home}/jumpclub" --events "${scenario_home}/jumpclub-events.jsonl")
set_tests_properties(app.jumpclub_round PROPERTIES FIXTURES_SETUP jumpclub_events)

add_test(NAME app.jumpclub_round_events
  COMMAND ${CMAKE_COMMAND} -E cat "${scenario_home}/jumpclub-events.jsonl")
set_tests_properties(app.jumpclub_round_events PROPERTIES
  FIXTURES_REQUIRED jumpclub_events
  PASS_REGULAR_EXPRESSION "\"type\":\"round_started\",\"round\":1,\"map\":4,\"scene\":\"JumpClub\",\"characters\":50.*\"type\":\"round_over\",\"round\":1,\"map\":4")

# The same run plays the whole match: the summary trims to exactly twenty, the result screen books
# the rewards.
add_test(NAME app.race1_match_reaches_the_result_screen
  COMMAND ${CMAKE_COMMAND} -E cat "${scenario_home}/race1-events.jsonl")
set_tests_properties(app.race1_match_reaches_the_result_screen PROPERTIES
  FIXTURES_REQUIRED race1_events
  PASS_REGULAR_EXPRESSION "\"type\":\"roster_trimmed\",\"round\":1,\"alive\":20.*\"type\":\"match_over\",\"rank\":")
