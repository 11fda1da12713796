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

# Without a sound card the sound back ends' own complaints stay out of the terminal; the game says
# in one line that it runs silent.
add_test(NAME app.no_sound_card_is_one_line
  COMMAND quorvix --screenshot "${scenario_home}/quiet.png" --seconds 1 --data-dir "${scenario_home}/quiet")
set_tests_properties(app.no_sound_card_is_one_line PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen"
  FAIL_REGULAR_EXPRESSION "ALSA lib")

# A language without texts is said out loud, not passed over in silence.
add_test(NAME app.language_without_texts_is_named
  COMMAND quorvix --headless --seconds 1 --language German --data-dir "${scenario_home}/language")
set_tests_properties(app.language_without_texts_is_named PROPERTIES
  PASS_REGULAR_EXPRESSION "--language German: there are no texts in German \\(no locale/de.json\\); the game shows English")
add_test(NAME app.language_with_texts_is_shown
  COMMAND quorvix --headless --seconds 1 --language French --data-dir "${scenario_home}/language")
set_tests_properties(app.language_with_texts_is_shown PROPERTIES PASS_REGULAR_EXPRESSION "Interface texts: fr")
add_test(NAME app.unknown_language_is_named
  COMMAND quorvix --headless --seconds 1 --language Klingon --data-dir "${scenario_home}/language")
set_tests_properties(app.unknown_language_is_named PROPERTIES
  PASS_REGULAR_EXPRESSION "--language Klingon: \"Klingon\" names no language we know; the game shows English")

add_test(NAME app.help COMMAND quorvix --help)
set_tests_properties(app.help PROPERTIES PASS_REGULAR_EXPRESSION "--headless")

# A frame rendered offscreen, as the screenshot option promises without a display.
add_test(NAME app.screenshot_offscreen
  COMMAND quorvix --screenshot "${scenario_home}/menu.png" --seconds 3 --data-dir "${scenario_home}/shot")
set_tests_properties(app.screenshot_offscreen PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen"
  PASS_REGULAR_EXPRESSION "Screenshot written to .*menu.png")

# Work a headless run skips because nobody reads it (the interface's layout, the music) changes
# nothing that happens: a seeded match played as headless runs play it and again reading both
# every frame, as a window does, writes the same events, line for line.
file(GLOB qv_app_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/app/*.cpp")
list(FILTER qv_app_sources EXCLUDE REGEX "/main\\.cpp$")
add_executable(same_events "${CMAKE_CURRENT_LIST_DIR}/same_events/SameEvents.cpp" ${qv_app_sources})
target_include_directories(same_events PRIVATE "${CMAKE_SOURCE_DIR}/src")
target_compile_definitions(same_events PRIVATE QV_DEFAULT_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
target_link_libraries(same_events PRIVATE CLI11::CLI11)
qv_link_whole_game(same_events)
qv_warnings(same_events)
foreach(seed IN ITEMS 2 5 9)
  add_test(NAME app.same_events_seed_${seed} COMMAND same_events ${seed} "${scenario_home}/same-events-${seed}")
  set_tests_properties(app.same_events_seed_${seed} PROPERTIES PASS_REGULAR_EXPRESSION "the same in both runs")
endforeach()
add_executable(prefs_seed "${CMAKE_CURRENT_LIST_DIR}/prefs_seed/PrefsSeed.cpp")
target_link_libraries(prefs_seed PRIVATE platform_prefs platform_services_device)
target_include_directories(prefs_seed PRIVATE "${CMAKE_SOURCE_DIR}/src")
qv_warnings(prefs_seed)

add_executable(match_check "${CMAKE_CURRENT_LIST_DIR}/match_check/MatchCheck.cpp")
target_link_libraries(match_check PRIVATE nlohmann_json::nlohmann_json)
target_include_directories(match_check PRIVATE "${CMAKE_SOURCE_DIR}/src")
qv_warnings(match_check)

# A match played headless with the autopilot, every round on one scene (or, with scene "", on the
# maps the match chooses); its events file is shared by the checks that name the run. Every run is
# also checked for fair ranks and rewards (match_check).
function(qv_match_run name scene seed)
  set(rounds "")
  if(scene)
    set(rounds --round-scene ${scene})
  endif()
  set(events "${scenario_home}/${name}-events.jsonl")
  # A run starts from a fresh data folder: the maps played before steer the choice.
  add_test(NAME app.${name}_fresh_home COMMAND ${CMAKE_COMMAND} -E rm -rf "${scenario_home}/${name}" "${events}")
  set_tests_properties(app.${name}_fresh_home PROPERTIES FIXTURES_SETUP ${name}_home)
  add_test(NAME app.${name}
    COMMAND quorvix --headless --autopilot --matches 1 ${rounds} --seed ${seed} --seconds 400
            --log-level error --data-dir "${scenario_home}/${name}" --events "${events}")
  set_tests_properties(app.${name} PROPERTIES FIXTURES_REQUIRED ${name}_home FIXTURES_SETUP ${name}_events)
  add_test(NAME app.${name}_fair COMMAND match_check "${events}")
  set_tests_properties(app.${name}_fair PROPERTIES FIXTURES_REQUIRED ${name}_events)
endfunction()

# A check that the events of a run match the pattern, in order.
function(qv_match_check name run pattern)
  add_test(NAME app.${name} COMMAND ${CMAKE_COMMAND} -E cat "${scenario_home}/${run}-events.jsonl")
  set_tests_properties(app.${name} PROPERTIES FIXTURES_REQUIRED ${run}_events PASS_REGULAR_EXPRESSION "${pattern}")
endfunction()

# Race1: 50 characters start and the round comes to an end; the bots get over the course in time,
# so round 1 fills all twenty qualifying places before the clock; the match goes on through the
# summary, which trims to exactly twenty, to the result screen, which books the rewards.
qv_match_run(race1_round Race1 3)
qv_match_check(race1_round_events race1_round
  "\"type\":\"round_started\",\"round\":1,\"map\":7,\"scene\":\"Race1\",\"characters\":50.*\"type\":\"round_over\",\"round\":1,\"map\":7")
qv_match_check(race1_round_twenty_qualify race1_round
  "\"type\":\"rank\",\"round\":1,\"index\":[0-9]+,\"rank\":20,")
qv_match_check(race1_match_reaches_the_result_screen race1_round
  "\"type\":\"roster_trimmed\",\"round\":1,\"map\":[0-9]+,\"alive\":20.*\"type\":\"match_over\",\"rank\":")

# See-saw: 50 characters start on the wide grid, someone finishes first and the round ends.
qv_match_run(seesaw_round SeeSaw 5)
qv_match_check(seesaw_round_events seesaw_round
  "\"type\":\"round_started\",\"round\":1,\"map\":1,\"scene\":\"SeeSaw\",\"characters\":50.*\"type\":\"rank\",\"round\":1,\"index\":[0-9]+,\"rank\":1,.*\"type\":\"round_over\",\"round\":1,\"map\":1")

# Jump Club: 50 characters start on the turning platform and the round ends.
qv_match_run(jumpclub_round JumpClub 5)
qv_match_check(jumpclub_round_events jumpclub_round
  "\"type\":\"round_started\",\"round\":1,\"map\":4,\"scene\":\"JumpClub\",\"characters\":50.*\"type\":\"round_over\",\"round\":1,\"map\":4")

# Race2: the logs, belts, sliders and hammers let twenty through before the clock, and the match
# goes on through the summary to the result screen.
qv_match_run(race2_round Race2 3)
qv_match_check(race2_round_events race2_round
  "\"type\":\"round_started\",\"round\":1,\"map\":8,\"scene\":\"Race2\",\"characters\":50.*\"type\":\"round_over\",\"round\":1,\"map\":8")
qv_match_check(race2_round_twenty_qualify race2_round
  "\"type\":\"rank\",\"round\":1,\"index\":[0-9]+,\"rank\":20,")

# Race3: the bots get over the springs, the catwalk and the shuttles in time, so round 1 fills all
# twenty qualifying places before the clock.
qv_match_run(race3_round Race3 3)
qv_match_check(race3_round_events race3_round
  "\"type\":\"round_started\",\"round\":1,\"map\":9,\"scene\":\"Race3\",\"characters\":50.*\"type\":\"round_over\",\"round\":1,\"map\":9")
qv_match_check(race3_round_twenty_qualify race3_round
  "\"type\":\"rank\",\"round\":1,\"index\":[0-9]+,\"rank\":20,")

# Race4: the bots get over the beams, the rollers and the bridge in time, so round 1 fills all
# twenty qualifying places before the clock.
qv_match_run(race4_round Race4 3)
qv_match_check(race4_round_events race4_round
  "\"type\":\"round_started\",\"round\":1,\"map\":14,\"scene\":\"Race4\",\"characters\":50.*\"type\":\"round_over\",\"round\":1,\"map\":14")
qv_match_check(race4_round_twenty_qualify race4_round
  "\"type\":\"rank\",\"round\":1,\"index\":[0-9]+,\"rank\":20,")

# Door Dash: 50 characters start before the rows of doors, and twenty find their way through to the
# finish before the clock.
qv_match_run(doordash_round DoorDash 3)
qv_match_check(doordash_round_events doordash_round
  "\"type\":\"round_started\",\"round\":1,\"map\":0,\"scene\":\"DoorDash\",\"characters\":50.*\"type\":\"round_over\",\"round\":1,\"map\":0")
qv_match_check(doordash_round_twenty_qualify doordash_round
  "\"type\":\"rank\",\"round\":1,\"index\":[0-9]+,\"rank\":20,")

# Hexagon in every round: fifty characters start on the large cells and the floors fall away
# under them until twenty are left (the twenty-first from the top is the last one out); round 2
# starts the twenty and ends with ten. The seed is one where the autopilot outlasts both floors
# (it is out first in about a third of all seeds), chosen again whenever the motor's results move.
qv_match_run(hexagon_round Hexagon 1)
qv_match_check(hexagon_round_events hexagon_round
  "\"type\":\"round_started\",\"round\":1,\"map\":3,\"scene\":\"Hexagon\",\"characters\":50.*\"type\":\"round_over\",\"round\":1,\"map\":3")
qv_match_check(hexagon_round_twenty_survive hexagon_round
  "\"type\":\"rank\",\"round\":1,\"index\":[0-9]+,\"rank\":21,.*\"type\":\"round_over\",\"round\":1,\"map\":3,\"playerRank\":20,\"playerQualified\":true")
qv_match_check(hexagon_round2_ends_with_ten_left hexagon_round
  "\"type\":\"round_started\",\"round\":2,\"map\":3,\"scene\":\"Hexagon\",\"characters\":20.*\"type\":\"round_over\",\"round\":2,\"map\":3,\"playerRank\":10,\"playerQualified\":true")
# Statues: 50 characters start below the watcher, which shoots whoever moves on its red light; the
# round ends by the race rules.
qv_match_run(statues_round StatuesGame 3)
qv_match_check(statues_round_events statues_round
  "\"type\":\"round_started\",\"round\":1,\"map\":13,\"scene\":\"StatuesGame\",\"characters\":50.*\"type\":\"round_over\",\"round\":1,\"map\":13")
qv_match_check(statues_round_twenty_qualify statues_round
  "\"type\":\"rank\",\"round\":1,\"index\":[0-9]+,\"rank\":20,")

# Tile Fall: fifty characters find the tiles that hold by stepping on them, and twenty reach the
# finish before the clock.
qv_match_run(tilefall_round TileFall 3)
qv_match_check(tilefall_round_events tilefall_round
  "\"type\":\"round_started\",\"round\":1,\"map\":11,\"scene\":\"TileFall\",\"characters\":50.*\"type\":\"round_over\",\"round\":1,\"map\":11")
qv_match_check(tilefall_round_twenty_qualify tilefall_round
  "\"type\":\"rank\",\"round\":1,\"index\":[0-9]+,\"rank\":20,")

# Memory Matching: forty characters start on the board; turn after turn the floor drops under
# every tile but the asked picture's, until twenty are left, and the player, walking to the asked
# picture, is among them.
qv_match_run(memory_round MemoryMatching 3)
qv_match_check(memory_round_events memory_round
  "\"type\":\"round_started\",\"round\":1,\"map\":5,\"scene\":\"MemoryMatching\",\"characters\":40.*\"type\":\"round_over\",\"round\":1,\"map\":5")
qv_match_check(memory_round_twenty_survive memory_round
  "\"type\":\"rank\",\"round\":1,\"index\":[0-9]+,\"rank\":21,.*\"type\":\"round_over\",\"round\":1,\"map\":5,\"playerRank\":20,\"playerQualified\":true")

# Soccer: two sides of five and two balls; the first side to four goals decides the round (a
# round-1 Soccer match is decided there), and the player's rank follows the goals.
qv_match_run(soccer_round Soccer 3)
qv_match_check(soccer_round_events soccer_round
  "\"type\":\"round_started\",\"round\":1,\"map\":10,\"scene\":\"Soccer\",\"characters\":10.*\"type\":\"rank\",\"round\":1,\"index\":49,\"rank\":([1-9]|10),\"player\":true.*\"type\":\"round_over\",\"round\":1,\"map\":10")

# Planet: fifty characters start on the planet, which shrinks under the meteor waves; the meteors
# put them out one by one, and the round ends by eliminations: twenty left with the player among
# them (as on this seed), or the player struck first and out on a place of the round's field.
qv_match_run(planet_round Planet 9)
qv_match_check(planet_round_events planet_round
  "\"type\":\"round_started\",\"round\":1,\"map\":6,\"scene\":\"Planet\",\"characters\":50.*\"type\":\"round_over\",\"round\":1,\"map\":6")
qv_match_check(planet_round_ends_by_eliminations planet_round
  "\"type\":\"rank\",\"round\":1,\"index\":[0-9]+,\"rank\":(21,.*\"type\":\"round_over\",\"round\":1,\"map\":6,\"playerRank\":20,\"playerQualified\":true|[0-9]+,\"player\":true.*\"type\":\"round_over\",\"round\":1,\"map\":6,\"playerRank\":(2[1-9]|[34][0-9]|50),\"playerQualified\":false)")

# Crown Steal in every round: forty characters start facing the middle with twenty crowns among
# them, then twenty with ten and ten with one. The clock decides each round: the holders go on,
# ranked 1 to 20 in round 1, or the player without a crown is out behind every holder.
qv_match_run(crownsteal_round CrownSteal 3)
qv_match_check(crownsteal_round_events crownsteal_round
  "\"type\":\"round_started\",\"round\":1,\"map\":12,\"scene\":\"CrownSteal\",\"characters\":40.*\"type\":\"round_over\",\"round\":1,\"map\":12")
qv_match_check(crownsteal_round_decided_by_the_crowns crownsteal_round
  "\"type\":\"round_started\",\"round\":1,\"map\":12.*(\"type\":\"rank\",\"round\":1,\"index\":[0-9]+,\"rank\":20,|\"type\":\"round_over\",\"round\":1,\"map\":12,\"playerRank\":(2[1-9]|3[0-9]|40),\"playerQualified\":false)")
qv_match_check(crownsteal_round3_has_one_crown crownsteal_round
  "\"type\":\"round_over\",\"round\":1,\"map\":12,\"playerRank\":(2[1-9]|3[0-9]|40)|\"type\":\"round_over\",\"round\":2,\"map\":12,\"playerRank\":(1[1-9]|20)|\"type\":\"round_started\",\"round\":3,\"map\":12,\"scene\":\"CrownSteal\",\"characters\":10.*\"type\":\"round_over\",\"round\":3,\"map\":12,\"playerRank\":(1,\"playerQualified\":true|([2-9]|10),\"playerQualified\":false)")

# Block Party: forty characters start on the field; waves of walls, faster each time, sweep them
# off unless they find the gap or jump the low block, until twenty are left, the player among
# them; round 2 starts the twenty and ends with ten.
qv_match_run(blockparty_round BlockParty 1)
qv_match_check(blockparty_round_events blockparty_round
  "\"type\":\"round_started\",\"round\":1,\"map\":2,\"scene\":\"BlockParty\",\"characters\":40.*\"type\":\"round_over\",\"round\":1,\"map\":2")
qv_match_check(blockparty_round_twenty_survive blockparty_round
  "\"type\":\"rank\",\"round\":1,\"index\":[0-9]+,\"rank\":21,.*\"type\":\"round_over\",\"round\":1,\"map\":2,\"playerRank\":20,\"playerQualified\":true")
qv_match_check(blockparty_round2_ends_with_ten_left blockparty_round
  "\"type\":\"round_started\",\"round\":2,\"map\":2,\"scene\":\"BlockParty\",\"characters\":20.*\"type\":\"round_over\",\"round\":2,\"map\":2,\"playerRank\":10,\"playerQualified\":true")

# A match on the maps it chooses: only built ones come up, and it goes through the summary to the
# result screen.
qv_match_run(chosen_maps_match "" 2)
qv_match_check(chosen_maps_match_reaches_the_result_screen chosen_maps_match
  "\"type\":\"round_started\",\"round\":1,.*\"type\":\"roster_trimmed\",\"round\":1,\"map\":[0-9]+,\"alive\":20.*\"type\":\"match_over\",\"rank\":")

# Twenty bots finish while the player is still on the course: the player is out beyond the quota,
# even though bots that finished and fell were respawned behind it, and is paid for that rank. The
# seed is one where the autopilot is that slow, chosen again whenever the motor's results move.
qv_match_run(unfinished_player_match "" 25)
qv_match_check(unfinished_player_is_out_beyond_the_quota unfinished_player_match
  "\"type\":\"round_over\",\"round\":1,\"map\":[0-9]+,\"playerRank\":(2[1-9]|[34][0-9]|50),\"playerQualified\":false")
# See-saw, where the player falls out of round 2 behind its tenth finisher.
qv_match_run(seesaw_round2_out SeeSaw 4)
qv_match_check(seesaw_round2_out_beyond_the_quota seesaw_round2_out
  "\"type\":\"round_over\",\"round\":2,\"map\":1,\"playerRank\":(1[1-9]|[2-4][0-9]|50),\"playerQualified\":false")

# Jump Club in every round: each round counts the characters it spawned, so round 2 ends with ten
# left and round 3 with one, and the match reaches the result screen. A round either ends with the
# player on the target place or with the player out on a place within that round's field.
set(jumpclub_out_in_round1 "\"type\":\"round_over\",\"round\":1,\"map\":4,\"playerRank\":(2[1-9]|[34][0-9]|50),\"playerQualified\":false")
set(jumpclub_out_in_round2 "\"type\":\"round_over\",\"round\":2,\"map\":4,\"playerRank\":(1[1-9]|20),\"playerQualified\":false")
qv_match_run(jumpclub_round_survivors JumpClub 3)
qv_match_check(jumpclub_round2_ends_with_ten_left jumpclub_round_survivors
  "${jumpclub_out_in_round1}|\"type\":\"round_started\",\"round\":2,\"map\":4,\"scene\":\"JumpClub\",\"characters\":20.*(\"type\":\"round_over\",\"round\":2,\"map\":4,\"playerRank\":10,\"playerQualified\":true|${jumpclub_out_in_round2})")
qv_match_check(jumpclub_round3_ends_with_one_left jumpclub_round_survivors
  "${jumpclub_out_in_round1}|${jumpclub_out_in_round2}|\"type\":\"round_started\",\"round\":3,\"map\":4,\"scene\":\"JumpClub\",\"characters\":10.*\"type\":\"round_over\",\"round\":3,\"map\":4,\"playerRank\":(1,\"playerQualified\":true|([2-9]|10),\"playerQualified\":false)")
qv_match_check(jumpclub_match_reaches_the_result_screen jumpclub_round_survivors
  "\"type\":\"round_over\",\"round\":1,\"map\":4.*\"type\":\"match_over\",\"rank\":")

# The quality bar: a hundred seeded matches with the autopilot on the maps the matches choose, five
# matches a run so the map history carries over as it does for a player, at least thirty of them
# reaching round 3. Every round's ranks are unique, a player out of round 1 or 2 is ranked beyond its
# quota and paid for that rank, every "game_over" carries a frame rate and every summary names its
# round's map; the figures are printed (ctest -V -R app.quality_bar).
set(quality_events "")
set(quality_fixtures "")
foreach(seed RANGE 101 120)
  set(run quality_seed${seed})
  set(events "${scenario_home}/${run}-events.jsonl")
  add_test(NAME app.${run}_fresh_home COMMAND ${CMAKE_COMMAND} -E rm -rf "${scenario_home}/${run}" "${events}")
  set_tests_properties(app.${run}_fresh_home PROPERTIES FIXTURES_SETUP ${run}_home)
  add_test(NAME app.${run}
    COMMAND quorvix --headless --autopilot --matches 5 --seed ${seed} --seconds 2000 --log-level error
            --data-dir "${scenario_home}/${run}" --events "${events}")
  set_tests_properties(app.${run} PROPERTIES FIXTURES_REQUIRED ${run}_home FIXTURES_SETUP ${run}_events)
  list(APPEND quality_events "${events}")
  list(APPEND quality_fixtures ${run}_events)
endforeach()
add_test(NAME app.quality_bar COMMAND match_check --min-three-round 30 ${quality_events})
set_tests_properties(app.quality_bar PROPERTIES FIXTURES_REQUIRED "${quality_fixtures}"
  PASS_REGULAR_EXPRESSION "^20 files, 100 matches" FAIL_REGULAR_EXPRESSION "FAULT")

# The leaderboard comes up with the start-up services on the embedded board; the first run finds no
# record of the player, so the lobby of the next run registers it there.
add_test(NAME app.leaderboard_first_run
  COMMAND quorvix --headless --seed 4 --seconds 8 --log-level info --data-dir "${scenario_home}/leaderboard")
set_tests_properties(app.leaderboard_first_run PROPERTIES
  FIXTURES_SETUP leaderboard_home PASS_REGULAR_EXPRESSION "Leaderboard: ready, season 202205")
add_test(NAME app.leaderboard_registers_the_player
  COMMAND quorvix --headless --seed 4 --seconds 8 --log-level info --data-dir "${scenario_home}/leaderboard")
set_tests_properties(app.leaderboard_registers_the_player PROPERTIES
  FIXTURES_REQUIRED leaderboard_home
  PASS_REGULAR_EXPRESSION "tvlog AddUserScore Name: [^,]*, Trophy: [0-9]+, Level: [0-9.]+, userID: [0-9a-f]+")

# A remote value forcing an update opens the update dialog once the lobby is up.
add_test(NAME app.forced_update_opens_the_dialog
  COMMAND quorvix --headless --seconds 4 --data-dir "${scenario_home}/forced-update"
          --remote-config "${CMAKE_CURRENT_LIST_DIR}/fixtures/remote/forced_update.json"
          --events "${scenario_home}/forced-update-events.jsonl")
add_test(NAME app.forced_update_dialog_shown
  COMMAND ${CMAKE_COMMAND} -E cat "${scenario_home}/forced-update-events.jsonl")
set_tests_properties(app.forced_update_opens_the_dialog PROPERTIES FIXTURES_SETUP forced_update)
set_tests_properties(app.forced_update_dialog_shown PROPERTIES FIXTURES_REQUIRED forced_update
  PASS_REGULAR_EXPRESSION "\"name\":\"dialog_force_update_show\",\"params\":{\"current_version\":\"[0-9.]+\",\"new_version\":\"99.0.0\"}")

# A reminder that came due while the game was closed shows as a toast at the next start, and the
# reminders that start schedules wait in the data directory, where --notifications lists them.
set(notifications_home "${scenario_home}/notifications")
add_test(NAME app.notifications_home
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${CMAKE_CURRENT_LIST_DIR}/fixtures/notifications" "${notifications_home}")
add_test(NAME app.due_notification_shows_as_a_toast
  COMMAND quorvix --headless --seconds 6 --data-dir "${notifications_home}")
add_test(NAME app.notifications_lists_the_reminders COMMAND quorvix --notifications --data-dir "${notifications_home}")
set_tests_properties(app.notifications_home PROPERTIES FIXTURES_SETUP notifications_home)
set_tests_properties(app.due_notification_shows_as_a_toast PROPERTIES
  FIXTURES_REQUIRED notifications_home FIXTURES_SETUP notifications_scheduled
  PASS_REGULAR_EXPRESSION "Scene loaded: Menu.*ToastUI: Your daily reward is ready Hurry up. Claim your prize!!!")
set_tests_properties(app.notifications_lists_the_reminders PROPERTIES FIXTURES_REQUIRED notifications_scheduled
  PASS_REGULAR_EXPRESSION "(8|9) notifications waiting in [^\n]*notifications.json\n  [0-9-]+ [0-9:]+ UTC \\(in [0-9]+ h [0-9]+ min\\)  ")

# Two players, two data directories, one leaderboard server on loopback: they see each other.
add_test(NAME app.leaderboard_server_two_players
  COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/leaderboard_two_players.sh" $<TARGET_FILE:quorvix>
          $<TARGET_FILE:quorvix-server> "${scenario_home}/two-players")
set_tests_properties(app.leaderboard_server_two_players PROPERTIES
  PASS_REGULAR_EXPRESSION "both players on the board")

# A rename in the lobby, then a restart over the same data folder: the lobby still knows the name.
add_test(NAME app.rename_fresh_home COMMAND ${CMAKE_COMMAND} -E rm -rf "${scenario_home}/rename")
set_tests_properties(app.rename_fresh_home PROPERTIES FIXTURES_SETUP rename_home)
add_test(NAME app.rename
  COMMAND quorvix --headless --seed 3 --seconds 8 --data-dir "${scenario_home}/rename" --rename "Rex <b>Tester")
set_tests_properties(app.rename PROPERTIES FIXTURES_REQUIRED rename_home FIXTURES_SETUP renamed)
add_test(NAME app.rename_kept_after_restart
  COMMAND quorvix --headless --seed 3 --seconds 5 --log-level info --data-dir "${scenario_home}/rename")
set_tests_properties(app.rename_kept_after_restart PROPERTIES
  FIXTURES_REQUIRED renamed
  PASS_REGULAR_EXPRESSION "AddUserScore Name: Rex <b>Tester,")
# The second change costs a video: a skipped one leaves the name as it was, a watched one renames.
add_test(NAME app.rename_with_skipped_video
  COMMAND quorvix --headless --seed 3 --seconds 20 --ads skip --data-dir "${scenario_home}/rename" --rename "Other")
set_tests_properties(app.rename_with_skipped_video PROPERTIES
  FIXTURES_REQUIRED renamed FIXTURES_SETUP rename_skipped DEPENDS app.rename_kept_after_restart)
add_test(NAME app.rename_skipped_video_changes_nothing
  COMMAND quorvix --headless --seed 3 --seconds 5 --log-level info --data-dir "${scenario_home}/rename")
set_tests_properties(app.rename_skipped_video_changes_nothing PROPERTIES
  FIXTURES_REQUIRED rename_skipped
  PASS_REGULAR_EXPRESSION "AddUserScore Name: Rex <b>Tester,")
add_test(NAME app.rename_with_watched_video
  COMMAND quorvix --headless --seed 3 --seconds 20 --ads complete --data-dir "${scenario_home}/rename" --rename "Paid Name")
set_tests_properties(app.rename_with_watched_video PROPERTIES
  FIXTURES_REQUIRED rename_skipped FIXTURES_SETUP rename_paid DEPENDS app.rename_skipped_video_changes_nothing)
add_test(NAME app.rename_with_watched_video_is_kept
  COMMAND quorvix --headless --seed 3 --seconds 5 --log-level info --data-dir "${scenario_home}/rename")
set_tests_properties(app.rename_with_watched_video_is_kept PROPERTIES
  FIXTURES_REQUIRED rename_paid
  PASS_REGULAR_EXPRESSION "AddUserScore Name: Paid Name,")

# A person at the keyboard presses through the lobby (tests/app/fixtures/lobby/walkthrough.txt):
# renames, mutes the music, switches to French, opens and closes the board and takes the gold for a
# video, every panel opened and closed by keys. A restart over the same data folder finds it all.
set(lobby_expect "${CMAKE_CURRENT_LIST_DIR}/ExpectInOutput.cmake")
add_test(NAME app.lobby_keyboard_fresh_home COMMAND ${CMAKE_COMMAND} -E rm -rf "${scenario_home}/lobby-keyboard")
set_tests_properties(app.lobby_keyboard_fresh_home PROPERTIES FIXTURES_SETUP lobby_keyboard_home)
add_test(NAME app.lobby_keyboard_walkthrough
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:quorvix>
          "-DARGS=--headless|--seed|3|--seconds|26|--log-level|debug|--data-dir|${scenario_home}/lobby-keyboard|--input-script|${CMAKE_CURRENT_LIST_DIR}/fixtures/lobby/walkthrough.txt"
          "-DEXPECT=Keyboard pressed: NameButton\n.*Keyboard pressed: Apply\n.*Keyboard pressed: SettingsButton\n.*Keyboard pressed: Music\n.*Keyboard pressed: Language\n.*Keyboard pressed: French\n.*Keyboard pressed: Close\n.*Keyboard pressed: Close\n.*Keyboard pressed: Trophies\n.*Keyboard pressed: Close\n.*Keyboard pressed: PlusGold\n.*Keyboard pressed: Watch|Interface texts: fr \\(chosen in the settings\\)"
          -P ${lobby_expect})
set_tests_properties(app.lobby_keyboard_walkthrough PROPERTIES
  FIXTURES_REQUIRED lobby_keyboard_home FIXTURES_SETUP lobby_keyboard_done)
add_test(NAME app.lobby_keyboard_kept_after_restart
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:quorvix>
          "-DARGS=--headless|--seed|3|--seconds|8|--log-level|info|--data-dir|${scenario_home}/lobby-keyboard"
          "-DEXPECT=Interface texts: fr|Settings: music off, sound on|AddUserScore Name: Quorvix Fan, .*Coin: 100"
          -P ${lobby_expect})
set_tests_properties(app.lobby_keyboard_kept_after_restart PROPERTIES FIXTURES_REQUIRED lobby_keyboard_done)
# The wardrobe and the daily calendar pressed through as a person would (fixtures/lobby/shop.txt),
# with exactly the dragon's price in gold: a new face and dino body, the dragon bought, day 1's gold
# claimed. A restart over the same data folder wears the same outfit, knows day 1 claimed and has
# the 100 gold left.
add_test(NAME app.shop_fresh_home COMMAND ${CMAKE_COMMAND} -E rm -rf "${scenario_home}/shop")
add_test(NAME app.shop_gold COMMAND prefs_seed "${scenario_home}/shop" TOTAL_COIN=180)
set_tests_properties(app.shop_fresh_home PROPERTIES FIXTURES_SETUP shop_home)
set_tests_properties(app.shop_gold PROPERTIES FIXTURES_REQUIRED shop_home FIXTURES_SETUP shop_gold DEPENDS app.shop_fresh_home)
add_test(NAME app.shop
  COMMAND quorvix --headless --seed 3 --seconds 16 --log-level info --data-dir "${scenario_home}/shop"
          --input-script "${CMAKE_CURRENT_LIST_DIR}/fixtures/lobby/shop.txt")
set_tests_properties(app.shop PROPERTIES FIXTURES_REQUIRED shop_gold FIXTURES_SETUP shop_done
  PASS_REGULAR_EXPRESSION "ToastUI: Dragon unlocked!.*Pressing Menu/DailyRewards/Close")
add_test(NAME app.shop_kept_after_restart
  COMMAND quorvix --headless --seed 3 --seconds 5 --log-level info --data-dir "${scenario_home}/shop")
set_tests_properties(app.shop_kept_after_restart PROPERTIES FIXTURES_REQUIRED shop_done
  PASS_REGULAR_EXPRESSION "Outfit: Dragon, face 04, bodies dino 07 dragon 22 bird 00, horn 02 in 22.*Daily reward: day 1 claimed, day 2 in (24:00:00|23:[0-9:]+).*AddUserScore.*Coin: 100")
# The left stick walks the lobby's focus with a repeat delay (fixtures/lobby/stick.txt).
add_test(NAME app.lobby_left_stick
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:quorvix>
          "-DARGS=--headless|--seed|3|--seconds|7|--log-level|debug|--data-dir|${scenario_home}/lobby-stick|--input-script|${CMAKE_CURRENT_LIST_DIR}/fixtures/lobby/stick.txt"
          "-DEXPECT=Keyboard focus: PlusGold\n.*Keyboard focus: LeaderboardButton\n.*Keyboard focus: PlayButton\n.*Keyboard focus: WardrobeButton\n.*Keyboard pressed: WardrobeButton"
          -P ${lobby_expect})
# Escape on the bare lobby asks before quitting (fixtures/lobby/quit.txt): Escape again stays, the
# panel's quit button ends the run before its last step.
add_test(NAME app.lobby_quit_asks_first
  COMMAND quorvix --headless --seed 3 --seconds 20 --log-level info --data-dir "${scenario_home}/lobby-quit"
          --input-script "${CMAKE_CURRENT_LIST_DIR}/fixtures/lobby/quit.txt")
set_tests_properties(app.lobby_quit_asks_first PROPERTIES
  PASS_REGULAR_EXPRESSION "Quit: asked.*Quit: staying.*Quit: asked.*Quit: confirmed"
  FAIL_REGULAR_EXPRESSION "Pressing Menu/Hud/PlayButton")
# Pressing a button the lobby does not show stops the run, naming it.
add_test(NAME app.press_missing_button
  COMMAND quorvix --headless --seconds 20 --data-dir "${scenario_home}/press-missing"
          --input-script "${CMAKE_CURRENT_LIST_DIR}/fixtures/lobby/missing.txt")
set_tests_properties(app.press_missing_button PROPERTIES
  PASS_REGULAR_EXPRESSION "missing.txt: press Menu/Hud/NoSuchButton: no such button shows at 4")
# The bird for one rewarded video: a skipped one changes nothing, a watched one unlocks and dresses
# the player as the bird, kept after a restart.
add_test(NAME app.shop_video_fresh_home COMMAND ${CMAKE_COMMAND} -E rm -rf "${scenario_home}/shop-video")
set_tests_properties(app.shop_video_fresh_home PROPERTIES FIXTURES_SETUP shop_video_home)
add_test(NAME app.shop_video_skipped
  COMMAND quorvix --headless --seed 3 --seconds 20 --ads skip --log-level info --data-dir "${scenario_home}/shop-video"
          --input-script "${CMAKE_CURRENT_LIST_DIR}/fixtures/lobby/bird_video.txt")
set_tests_properties(app.shop_video_skipped PROPERTIES FIXTURES_REQUIRED shop_video_home FIXTURES_SETUP shop_video_skipped
  PASS_REGULAR_EXPRESSION "ToastUI: Cancelled!")
add_test(NAME app.shop_video_watched
  COMMAND quorvix --headless --seed 3 --seconds 20 --ads complete --log-level info --data-dir "${scenario_home}/shop-video"
          --input-script "${CMAKE_CURRENT_LIST_DIR}/fixtures/lobby/bird_video.txt")
set_tests_properties(app.shop_video_watched PROPERTIES FIXTURES_REQUIRED shop_video_skipped FIXTURES_SETUP shop_video_watched
  PASS_REGULAR_EXPRESSION "Outfit: Dino.*ToastUI: Bird unlocked!")
add_test(NAME app.shop_video_kept_after_restart
  COMMAND quorvix --headless --seed 3 --seconds 5 --log-level info --data-dir "${scenario_home}/shop-video")
set_tests_properties(app.shop_video_kept_after_restart PROPERTIES FIXTURES_REQUIRED shop_video_watched
  PASS_REGULAR_EXPRESSION "Outfit: Bird, face 01")

# A player with a gamepad (tests/app/fixtures/pad/pause_and_leave.txt) starts a match, runs, pauses,
# resumes, pauses again and leaves: out of round 1 with an eliminated player's rank, then on to
# the summary and the result screen as for any eliminated player.
add_test(NAME app.pad_pause_and_leave_fresh_home COMMAND ${CMAKE_COMMAND} -E rm -rf "${scenario_home}/pad")
set_tests_properties(app.pad_pause_and_leave_fresh_home PROPERTIES FIXTURES_SETUP pad_home)
add_test(NAME app.pad_pause_and_leave
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:quorvix>
          "-DARGS=--headless|--seed|3|--seconds|40|--log-level|debug|--data-dir|${scenario_home}/pad|--events|${scenario_home}/pad-events.jsonl|--input-script|${CMAKE_CURRENT_LIST_DIR}/fixtures/pad/pause_and_leave.txt"
          "-DEXPECT=Keyboard pressed: PlayButton\n.*Paused\n.*Resumed\n.*Keyboard pressed: Resume\n.*Paused\n.*Keyboard focus: Leave\n.*The player left the match in round 1\n.*Scene loaded: KnockOut .*Scene loaded: GameFinish"
          -P ${lobby_expect})
set_tests_properties(app.pad_pause_and_leave PROPERTIES FIXTURES_REQUIRED pad_home FIXTURES_SETUP pad_left)
add_test(NAME app.pad_pause_and_leave_events COMMAND ${CMAKE_COMMAND} -E cat "${scenario_home}/pad-events.jsonl")
set_tests_properties(app.pad_pause_and_leave_events PROPERTIES
  FIXTURES_REQUIRED pad_left
  PASS_REGULAR_EXPRESSION "\"type\":\"rank\",\"round\":1,\"index\":49,\"rank\":(2[1-9]|[3-4][0-9]|50),\"player\":true.*\"type\":\"round_over\",\"round\":1,[^}]*\"playerQualified\":false")

# Jump moved to J on the settings panel's controls page (tests/app/fixtures/remap/jump.txt): the
# round's player jumps with J, and a restart over the same data folder still has J.
add_test(NAME app.remap_fresh_home COMMAND ${CMAKE_COMMAND} -E rm -rf "${scenario_home}/remap")
set_tests_properties(app.remap_fresh_home PROPERTIES FIXTURES_SETUP remap_home)
add_test(NAME app.remap_jump_drives_a_round
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:quorvix>
          "-DARGS=--headless|--seed|3|--seconds|25|--log-level|debug|--data-dir|${scenario_home}/remap|--input-script|${CMAKE_CURRENT_LIST_DIR}/fixtures/remap/jump.txt"
          "-DEXPECT=Key bindings saved: jump=j/south\n.*Keyboard pressed: PlayButton\n.*Scene loaded: Race1 .*Player jumps"
          -P ${lobby_expect})
set_tests_properties(app.remap_jump_drives_a_round PROPERTIES FIXTURES_REQUIRED remap_home FIXTURES_SETUP remap_done)
add_test(NAME app.remap_kept_after_restart
  COMMAND quorvix --headless --seed 3 --seconds 3 --log-level info --data-dir "${scenario_home}/remap")
set_tests_properties(app.remap_kept_after_restart PROPERTIES FIXTURES_REQUIRED remap_done
  PASS_REGULAR_EXPRESSION "Key bindings restored: jump=j/south")

# The first start chooses the graphics preset from its frame rate; every display setting changed
# on the settings panel (tests/app/fixtures/display/change_all.txt) is there after a restart, and
# the restart measures nothing again.
add_test(NAME app.display_fresh_home COMMAND ${CMAKE_COMMAND} -E rm -rf "${scenario_home}/display")
set_tests_properties(app.display_fresh_home PROPERTIES FIXTURES_SETUP display_home)
add_test(NAME app.display_first_start_and_changes
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:quorvix>
          "-DARGS=--headless|--seed|3|--seconds|9|--data-dir|${scenario_home}/display|--input-script|${CMAKE_CURRENT_LIST_DIR}/fixtures/display/change_all.txt"
          "-DEXPECT=Graphics preset high, chosen from 60 frames a second on the first start\n.*Pressing Menu/Settings/Window/Frame/Display/InvertY"
          -P ${lobby_expect})
set_tests_properties(app.display_first_start_and_changes PROPERTIES FIXTURES_REQUIRED display_home FIXTURES_SETUP display_done)
add_test(NAME app.display_kept_after_restart
  COMMAND quorvix --headless --seed 3 --seconds 6 --log-level info --data-dir "${scenario_home}/display")
set_tests_properties(app.display_kept_after_restart PROPERTIES FIXTURES_REQUIRED display_done
  PASS_REGULAR_EXPRESSION "Display settings restored: full screen, graphics low, camera speed 125%, invert left-right and up-down"
  FAIL_REGULAR_EXPRESSION "chosen from")

# Replays: a match recorded headless with the autopilot and played back from its replay gives the
# same match events, line for line, times included (tests/app/replay/same_events.sh). Each seed
# plays its rounds on a map of its own, so that the replays meet every round's physics and rules;
# one lets the match choose its maps, one plays back the second match of a run (which must not
# depend on the first), one asks for the doubled reward on the result screen.
set(replay_scripts "${CMAKE_CURRENT_LIST_DIR}/replay")
foreach(seed_and_scene IN ITEMS 1:Race1 2:SeeSaw 3:DoorDash 4:Hexagon 5:TileFall 6:MemoryMatching 7:Planet
                                8:BlockParty 9:CrownSteal 10:StatuesGame 11:JumpClub 12:Race3)
  string(REPLACE ":" ";" parts "${seed_and_scene}")
  list(GET parts 0 seed)
  list(GET parts 1 scene)
  add_test(NAME app.replay_same_events_seed_${seed}
    COMMAND "${replay_scripts}/same_events.sh" $<TARGET_FILE:quorvix> "${scenario_home}/replay-${seed}" 1
            --seed ${seed} --matches 1 --round-scene ${scene} --seconds 900)
endforeach()
add_test(NAME app.replay_same_events_chosen_maps
  COMMAND "${replay_scripts}/same_events.sh" $<TARGET_FILE:quorvix> "${scenario_home}/replay-chosen" 1
          --seed 13 --matches 1 --seconds 900)
add_test(NAME app.replay_same_events_second_match
  COMMAND "${replay_scripts}/same_events.sh" $<TARGET_FILE:quorvix> "${scenario_home}/replay-second" 2
          --seed 14 --matches 2 --round-scene Race2 --seconds 1800)
add_test(NAME app.replay_same_events_doubled_reward
  COMMAND "${replay_scripts}/same_events.sh" $<TARGET_FILE:quorvix> "${scenario_home}/replay-doubled" 1
          --seed 15 --matches 1 --double-rewards --round-scene Race4 --seconds 900)
add_test(NAME app.replay_keeps_the_newest_ten
  COMMAND "${replay_scripts}/kept_ten.sh" $<TARGET_FILE:quorvix> $<TARGET_FILE:prefs_seed> "${scenario_home}/replay-kept")
set_tests_properties(app.replay_keeps_the_newest_ten PROPERTIES PASS_REGULAR_EXPRESSION "ten replays kept")
# A match played in a window under Xvfb with keys sent by xdotool; skipped without them.
add_test(NAME app.replay_of_a_windowed_match
  COMMAND "${replay_scripts}/window_keys.sh" $<TARGET_FILE:quorvix> "${scenario_home}/replay-window")
set_tests_properties(app.replay_of_a_windowed_match PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
get_property(replay_tests DIRECTORY PROPERTY TESTS)
list(FILTER replay_tests INCLUDE REGEX "^app\\.replay_same_events_")
set_tests_properties(${replay_tests} PROPERTIES PASS_REGULAR_EXPRESSION "the same [0-9]+ match events in the replay")
add_test(NAME app.replay_watched_from_the_result_screen
  COMMAND "${replay_scripts}/watch_again.sh" $<TARGET_FILE:quorvix> "${scenario_home}/replay-watch")
set_tests_properties(app.replay_watched_from_the_result_screen PROPERTIES
  PASS_REGULAR_EXPRESSION "Pressing Interface/NextGame/WatchAgain.*Replay of the match written to [^\n]*replays/match-[^\n]*qvreplay.*Watching the match again: .*The replay is over")
