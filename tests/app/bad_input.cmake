# Bad input as a careless edit, a damaged disk or a hostile network would give it, each over the
# real binary with a time limit: every case ends with a clear message (or plays on), none crashes,
# hangs or loops. Arguments: name, expected exit code, a pattern the output must hold, then the
# setup of run_bad_input.sh, "--" and the game's arguments.
set(bad_input_work "${CMAKE_CURRENT_BINARY_DIR}/bad-input")

function(qv_bad_input name exit_code pattern)
  add_test(NAME app.bad_input.${name}
    COMMAND "${CMAKE_CURRENT_LIST_DIR}/run_bad_input.sh" $<TARGET_FILE:quorvix> "${CMAKE_SOURCE_DIR}/assets"
            "${bad_input_work}/${name}" ${exit_code} "${pattern}" ${ARGN})
endfunction()

set(headless_second --headless --seconds 1 --data-dir @WORK@/home)

# The command line: every option is checked (exit 2); a file that cannot be written is an error (1).
qv_bad_input(unknown_option 2 "--bogus" -- --bogus)
qv_bad_input(seed_not_a_number 2 "--seed" -- --seed abc)
qv_bad_input(seconds_nan 2 "--seconds" -- --headless --seconds nan)
qv_bad_input(seconds_infinite 2 "--seconds" -- --headless --seconds inf)
qv_bad_input(scene_index_overflows 2 "there is no scene '99999999999'" -- ${headless_second} --scene 99999999999)
# Every round is built: a build list that still reserves one stands in for a build in progress.
qv_bad_input(scene_reserved 2 "not in this build yet"
  --file assets/scenes/build.json "{\"scenes\": [\"Startup\", \"Menu\", \"LoadingScreen\", \"KnockOut\", \"GameFinish\", \"Race1\", \"Race2\", \"MemoryMatching\", \"Hexagon\", \"Race3\", \"DoorDash\", \"TileFall\", \"SeeSaw\", \"StatuesGame\", \"Soccer\", \"Race4\", \"JumpClub\", \"Planet\", \"BlockParty\", \"CrownSteal\"], \"reserved\": [\"BlockParty\"]}"
  -- ${headless_second} --scene BlockParty)
qv_bad_input(round_scene_index_overflows 2 "there is no round scene" -- ${headless_second} --round-scene 99999999999)
qv_bad_input(round_scene_startup 2 "not a round scene" -- ${headless_second} --round-scene 0)
qv_bad_input(round_scene_result_screen 2 "not a round scene" -- ${headless_second} --round-scene 4)
qv_bad_input(round_scene_by_name_of_the_lobby 2 "not a round scene" -- ${headless_second} --round-scene Menu)
qv_bad_input(events_to_a_full_disk 1 "cannot write the events file '/dev/full'" -- ${headless_second} --events /dev/full)
qv_bad_input(events_to_a_folder 2 "cannot write the events file" --dir events -- ${headless_second} --events @WORK@/events)
qv_bad_input(screenshot_to_a_full_disk 1 "could not be written to /dev/full"
  -- --seconds 1 --screenshot /dev/full --data-dir @WORK@/home)
set_tests_properties(app.bad_input.screenshot_to_a_full_disk PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen")

# The catalogues: missing or damaged, the game stops with the file's message and exit code 1.
qv_bad_input(names_catalogue_cut_short 1 "assets/catalog/names.json: line 2"
  --file assets/catalog/names.json "{\"US\": [\n" -- ${headless_second})
qv_bad_input(names_catalogue_not_an_object 1 "assets/catalog/names.json: expected an object"
  --file assets/catalog/names.json "[1, 2]" -- ${headless_second})
qv_bad_input(skins_catalogue_missing 1 "assets/catalog/skins.json: no such file"
  --remove assets/catalog/skins.json -- ${headless_second})
qv_bad_input(skins_catalogue_damaged 1 "assets/catalog/skins.json: not a skins catalogue"
  --file assets/catalog/skins.json "{\"faces\": 3}" -- ${headless_second})
qv_bad_input(emote_catalogue_damaged 1 "assets/catalog/emotes.json: not an emote catalogue"
  --file assets/catalog/emotes.json "{\"emotes\": [{\"id\": \"x\"}]}" -- ${headless_second})

# The remote values and their cache come from outside; the game plays on whatever they hold.
set(console --remote-config @WORK@/console.json)
qv_bad_input(round_lists_without_a_playable_round 0 "names no playable round"
  --file console.json "{\"list_enable_map1\": \"-1,-5\", \"list_enable_map2\": \"0,1,2,3,4\", \"list_enable_map3\": \"\"}"
  -- --headless --autopilot --matches 1 --seconds 400 --data-dir @WORK@/home ${console})
qv_bad_input(console_nested_too_deep 0 "console.json' is not one JSON object: nested deeper"
  --nested console.json 100000 -- ${headless_second} ${console})
qv_bad_input(console_is_a_pipe 0 "not a regular file" --fifo console.json -- ${headless_second} ${console})
qv_bad_input(cache_nested_too_deep 0 "discarding the damaged cache.*nested deeper"
  --nested home/remote-config.json 1000000 -- ${headless_second})
qv_bad_input(cache_from_the_future 0 "fetch time 9223372036854775807 is not in the past"
  --file home/remote-config.json "{\"fetchTime\": 9223372036854775807, \"fetched\": {}, \"active\": {}}"
  -- ${headless_second})

# Scene, prefab and catalogue files nested beyond any use stop the game with the file's name.
qv_bad_input(scene_nested_too_deep 1 "assets/scenes/Menu.json: nested deeper"
  --nested assets/scenes/Menu.json 20000 -- ${headless_second} --scene Menu)
qv_bad_input(prefab_nested_too_deep 1 "assets/prefabs/services/ScenesManager.json: nested deeper"
  --nested assets/prefabs/services/ScenesManager.json 100000 -- ${headless_second})
qv_bad_input(names_catalogue_nested_too_deep 1 "assets/catalog/names.json: nested deeper"
  --nested assets/catalog/names.json 100000 -- ${headless_second})

# Storage that stops taking writes: said once in the log and on screen, and play goes on.
qv_bad_input(preferences_cannot_be_written 0 "ToastUI: Progress cannot be saved on this device"
  --dir home/prefs.db-shm -- --headless --autopilot --matches 1 --seconds 400 --data-dir @WORK@/home)

# Physical values that mean nothing stop the scene with the object, the component and the field.
function(qv_bad_scene name pattern objects)
  qv_bad_input(${name} 1 "${pattern}" --file assets/scenes/Menu.json "{\"objects\": [${objects}]}"
    -- ${headless_second} --scene Menu)
endfunction()
qv_bad_scene(box_of_negative_size "object \"Crate\", component BoxCollider, field \"size\": must be above zero"
  "{\"name\": \"Crate\", \"components\": [{\"type\": \"BoxCollider\", \"size\": [2, -1, 2]}]}")
qv_bad_scene(ball_of_no_radius "component SphereCollider, field \"radius\": must be above zero, got 0"
  "{\"name\": \"Ball\", \"components\": [{\"type\": \"SphereCollider\", \"radius\": 0}]}")
qv_bad_scene(body_of_negative_mass "component Rigidbody, field \"mass\": must not be negative, got -3"
  "{\"name\": \"Ball\", \"components\": [{\"type\": \"SphereCollider\"}, {\"type\": \"Rigidbody\", \"mass\": -3}]}")

# Bodies pasted many times in one place: the game plays on and says where they are stacked.
set(stacked_crates "{\"name\": \"Floor\", \"components\": [{\"type\": \"BoxCollider\", \"size\": [20, 1, 20]}]}")
foreach(crate RANGE 1 20)
  string(APPEND stacked_crates ", {\"name\": \"Crate ${crate}\", \"transform\": {\"position\": [0, 3, 0]}, "
    "\"components\": [{\"type\": \"BoxCollider\"}, {\"type\": \"Rigidbody\", \"mass\": 1}]}")
endforeach()
qv_bad_input(bodies_stacked_in_one_place 0 "20 rigid bodies start at one point \\(0, 3, 0\\), the first \"Crate 1\""
  --file assets/scenes/Menu.json "{\"objects\": [${stacked_crates}]}" -- ${headless_second} --scene Menu)

# A signal during a fetch that never ends (a server dripping one byte every 2 s) ends the game at
# once, headless and in a window, where the signal arrives as the window's quit.
add_executable(dripping_console "${CMAKE_CURRENT_LIST_DIR}/dripping_console/DrippingConsole.cpp")
target_link_libraries(dripping_console PRIVATE PkgConfig::HTTPLIB)
qv_warnings(dripping_console)
foreach(signal TERM INT)
  add_test(NAME app.bad_input.signal_${signal}_during_a_dripping_fetch_headless
    COMMAND "${CMAKE_CURRENT_LIST_DIR}/signal_during_fetch.sh" $<TARGET_FILE:quorvix> $<TARGET_FILE:dripping_console>
            "${bad_input_work}/signal_${signal}_headless" ${signal} --headless)
  add_test(NAME app.bad_input.signal_${signal}_during_a_dripping_fetch_in_a_window
    COMMAND "${CMAKE_CURRENT_LIST_DIR}/signal_during_fetch.sh" $<TARGET_FILE:quorvix> $<TARGET_FILE:dripping_console>
            "${bad_input_work}/signal_${signal}_window" ${signal})
  set_tests_properties(app.bad_input.signal_${signal}_during_a_dripping_fetch_in_a_window
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen")
endforeach()

# Replays come from outside the game too (a file passed on, a damaged disk): each refusal names
# the file and its fault, with exit code 2, and nothing is played.
set(replay_header_start "{\"replay\":\"quorvix\",\"format\":1,\"build\":")
set(replay_header_rest "\"seed\":1,\"runSeed\":1,\"screen\":[1920,1080],\"settings\":{},\"remote\":{},\"prefs\":[],\"clock\":{\"time\":3,\"realTime\":3,\"fixedTime\":3,\"fixedAccumulator\":0,\"timeScale\":1,\"frameCount\":180}")
set(replay_first_frame "{\"dt\":0.016,\"in\":{\"mouse\":[0,0]},\"press\":\"play\"}\n")
set(play_replay --headless --replay @WORK@/match.qvreplay)
qv_bad_input(replay_from_another_build 2
  "cannot play the replay: [^ ]*match.qvreplay: recorded by build 0.0.9.elsewhere, and this is build [^,]+, which would play it differently"
  --file match.qvreplay "${replay_header_start}\"0.0.9+elsewhere\",${replay_header_rest},\"frames\":1}\n${replay_first_frame}"
  -- ${play_replay})
qv_bad_input(replay_cut_short 2 "match.qvreplay: cut short: 1 of 900 frames"
  --file match.qvreplay "${replay_header_start}\"0.1.0\",${replay_header_rest},\"frames\":900}\n${replay_first_frame}"
  -- ${play_replay})
qv_bad_input(replay_line_damaged 2 "match.qvreplay: line 3: not JSON"
  --file match.qvreplay "${replay_header_start}\"0.1.0\",${replay_header_rest},\"frames\":9}\n${replay_first_frame}{\"dt\":0.0,"
  -- ${play_replay})
qv_bad_input(replay_not_a_replay 2 "match.qvreplay: line 1: not a Quorvix replay"
  --file match.qvreplay "{\"scenes\": [\"Startup\"]}" -- ${play_replay})
qv_bad_input(replay_nested_too_deep 2 "match.qvreplay: line 1: not JSON \\(nested deeper than 16"
  --nested match.qvreplay 100000 -- ${play_replay})
qv_bad_input(replay_is_a_pipe 2 "match.qvreplay: cannot read the replay"
  --fifo match.qvreplay -- ${play_replay})
qv_bad_input(replay_missing 2 "--replay: File does not exist" -- --headless --replay @WORK@/none.qvreplay)
qv_bad_input(replay_with_a_seed_of_its_own 2 "--seed excludes --replay"
  --file match.qvreplay "{}" -- ${play_replay} --seed 3)
