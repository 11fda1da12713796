# A screenshot of every kind of screen, each from a seeded match at a moment named by that match's
# own events, checked for what its layout puts where. Regions are in the 1920 x 1080 interface
# canvas from the top-left corner; colours are the interface palette's, with some tolerance for
# edges, lighting and tweens in flight.
set(screens_home "${CMAKE_CURRENT_BINARY_DIR}/screens")
set(screens_script "${CMAKE_CURRENT_LIST_DIR}/screen_check/TakeScreenshot.cmake")

add_executable(screen_check "${CMAKE_CURRENT_LIST_DIR}/screen_check/ScreenCheck.cpp")
target_link_libraries(screen_check PRIVATE platform_render)
target_include_directories(screen_check PRIVATE "${CMAKE_SOURCE_DIR}/src")
qv_warnings(screen_check)

# A match played headless once, for its events; ARGS are the game's options joined by "|".
function(qv_screens_match name args seconds)
  add_test(NAME app.screens.${name}_timeline
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:quorvix> -DHOME=${screens_home}/${name}-timeline
            "-DARGS=--headless|${args}|--seconds|${seconds}|--events|${screens_home}/${name}.jsonl"
            -P ${screens_script})
  set_tests_properties(app.screens.${name}_timeline PROPERTIES FIXTURES_SETUP screens_${name})
  set(screens_${name}_args "${args}" PARENT_SCOPE)
endfunction()

# The screen OFFSET_MS after the first event of the match matching EVENT; the rest are checks.
function(qv_screen name match event offset_ms)
  set(picture "${screens_home}/${name}.png")
  add_test(NAME app.screens.${name}_shot
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:quorvix> -DHOME=${screens_home}/${name}-home
            "-DARGS=${screens_${match}_args}" -DEVENTS=${screens_home}/${match}.jsonl "-DEVENT=${event}"
            -DOFFSET_MS=${offset_ms} -DPICTURE=${picture} -P ${screens_script})
  set_tests_properties(app.screens.${name}_shot PROPERTIES
    FIXTURES_REQUIRED screens_${match} FIXTURES_SETUP screen_${name})
  add_test(NAME app.screens.${name} COMMAND screen_check ${picture} --min-colours 8 ${ARGN})
  set_tests_properties(app.screens.${name} PROPERTIES FIXTURES_REQUIRED screen_${name})
endfunction()

# The autopilot qualifies through all three rounds; left alone, the player is eliminated in round 1
# and offered the revive, which stops game time, so its picture is taken the moment it opens.
qv_screens_match(played "--autopilot|--matches|1|--round-scene|Race1|--seed|3" 400)
qv_screens_match(idle "--matches|1|--round-scene|Race1|--seed|3" 120)
# The same match, asking for the doubled reward on the result screen: the sponsored video opens.
qv_screens_match(rewarded "--matches|1|--round-scene|Race1|--seed|3|--double-rewards" 120)

# The lobby with its leaderboard panel open: the embedded board's rivals fill it offline.
qv_screens_match(board "--show-leaderboard|--seed|3" 8)

set(yellow "#FFC93C~30")
set(hud_yellow "#FFD23F~30")
set(navy "#2B3A7A~30")
set(cream "#FFF4D6~20")
set(green "#5BD36B~30")

qv_screen(loading played "scene_loaded.*Startup" 1200
  "loading bar fill@480,840,500,48:${yellow}>=0.6"
  "loading bar well@1380,840,60,48:#1E2A6E~30>=0.5"
  "title@310,282,1300,300:white>=0.15")
qv_screen(lobby played "scene_loaded.*Menu" 600
  "play button@1360,830,460,120:${yellow}>=0.2"
  "play label outline@1420,850,340,90:#BA6001~40>=0.05"
  "title@520,40,880,230:white>=0.15")
qv_screen(matchmaking played "scene_loaded.*LoadingScreen" 1700
  "ribbon@420,85,1080,120:#5AA8FF~30>=0.4"
  "player counter@560,790,800,200:white>=0.08")
qv_screen(countdown played "round_started" -1500
  "countdown digit 2@610,520,700,260:#FFA300~40>=0.04"
  "round label@510,355,900,150:white>=0.1")
qv_screen(go played "round_started" 300
  "GO label@610,520,700,260:#00FF00~60>=0.05")
qv_screen(round_hud played "round_started" 6000
  "clock panel@820,40,280,90:${navy}>=0.5"
  "clock time@880,60,160,50:white>=0.1"
  "rank label@50,40,200,110:${hud_yellow}>=0.4"
  "finished counter@1570,40,300,90:${navy}>=0.4"
  "jump button@1530,710,220,220:${hud_yellow}>=0.35")
qv_screen(summary played "scene_loaded.*KnockOut" 10000
  "your rank panel@720,20,480,200:${hud_yellow}>=0.3"
  "next round button@1360,890,480,60:${green}>=0.3"
  "title@560,940,800,100:white>=0.1")
# After round 2 the board holds twenty seats: framed in the view, below the rank panel.
qv_screen(summary_round2 played "roster_trimmed.*\"round\":2" 10000
  "your rank panel@720,20,480,200:${hud_yellow}>=0.3"
  "next round button@1360,890,480,60:${green}>=0.3"
  "board below the rank panel@560,300,800,500:white>=0.03")
qv_screen(revive idle "revive_dialog_show" -2
  "card@600,260,720,200:${cream}>=0.4"
  "countdown disc@885,425,150,150:${yellow}>=0.4"
  "revive button@730,640,460,80:${green}>=0.4")
qv_screen(result idle "scene_loaded.*GameFinish" 6000
  "rewards panel@1320,100,500,420:${cream}>=0.3"
  "winner's podium@480,560,230,150:#FFFF27~60>=0.4"
  "play again button@1290,700,520,120:${green}>=0.3"
  "lobby button@1240,905,280,90:#4FB8FF~30>=0.3"
  "replay button@1580,905,280,90:#A77BFF~30>=0.3"
  "drawn coin icon@1335,280,60,60:#FFC93C~40>=0.4"
  "drawn star icon@1335,380,60,60:#5AA8FF~50>=0.25")
qv_screen(sponsored_video rewarded "rewarded_show" 1000
  "stand-in title@60,50,720,70:white>=0.1"
  "video panel@300,220,300,700:#2D3A8C~30>=0.9"
  "AD disc@860,420,200,180:#FFC93C~40>=0.3"
  "countdown disc@1640,40,80,80:#333333~40>=0.6"
  "progress bar@250,942,250,14:#FFC93C~40>=0.8"
  "dark surround@0,1000,1920,80:dark>=0.8")

# The idle match in French: the words set by code and by the scenes come from the French table
# and stay inside their panels.
qv_screens_match(idle_fr "--matches|1|--round-scene|Race1|--seed|3|--language|fr" 120)
qv_screen(countdown_fr idle_fr "round_started" -1500
  "round label@510,355,900,150:white>=0.1"
  "map title@560,160,800,70:${hud_yellow}>=0.1"
  "map goal left of its panel@300,270,75,50:white<=0.01"
  "map goal right of its panel@1545,270,75,50:white<=0.01")
qv_screen(revive_fr idle_fr "revive_dialog_show" -2
  "card@600,260,720,200:${cream}>=0.4"
  "hint left of the card@480,325,80,50:${navy}<=0.01"
  "hint right of the card@1360,325,80,50:${navy}<=0.01")
qv_screen(result_fr idle_fr "scene_loaded.*GameFinish" 6000
  "rewards panel@1320,100,500,420:${cream}>=0.3"
  "play again button@1290,700,520,120:${green}>=0.3"
  "lobby button@1240,905,280,90:#4FB8FF~30>=0.3"
  "replay button@1580,905,280,90:#A77BFF~30>=0.3")

# The checks must be able to fail: the lobby's play button is not at the top-left corner.
add_test(NAME app.screens.a_misplaced_element_fails
  COMMAND screen_check ${screens_home}/lobby.png "play button@40,40,460,120:${yellow}>=0.2")
set_tests_properties(app.screens.a_misplaced_element_fails PROPERTIES FIXTURES_REQUIRED screen_lobby WILL_FAIL TRUE)

# Every built course, seen from the player's camera: the intro before "GO!", with the keys for run
# and jump, and the race four seconds in. The player's marker stands over the character in each,
# below the clock.
set(marker_yellow "#FFD93D~40")
function(qv_course_screens course)
  qv_screens_match(${course}_course "--autopilot|--matches|1|--round-scene|${course}|--seed|3" 40)
  set(screens_${course}_course_args "${screens_${course}_course_args}" PARENT_SCOPE)
  qv_screen(${course}_intro ${course}_course "round_started" -1200
    "player marker@860,340,200,260:${marker_yellow}>=0.02"
    "controls hint@520,905,880,70:white>=0.6"
    "controls hint keys@600,915,720,50:#2B3A7A~40>=0.04")
  qv_screen(${course}_running ${course}_course "round_started" 4000
    "player marker@860,150,200,450:${marker_yellow}>=0.012")
endfunction()
foreach(course Race1 Race2 Race3 Race4 SeeSaw JumpClub DoorDash TileFall StatuesGame Hexagon Soccer Planet CrownSteal BlockParty)
  qv_course_screens(${course})
endforeach()

qv_screen(leaderboard board "scene_loaded.*Menu" 1500
  "season header@400,70,200,90:#4A6CF7~30>=0.6"
  "first place medal@441,380,14,16:${yellow}>=0.5"
  "rows@850,450,300,40:white>=0.6"
  "own row@850,945,400,50:#FFE08A~30>=0.5")

# The lobby's panels, each opened from the keyboard as a person would (tests/app/fixtures/lobby),
# SECONDS after start; ARGS are the game's further options joined by "|".
set(lobby_scripts "${CMAKE_CURRENT_LIST_DIR}/fixtures/lobby")
function(qv_lobby_screen name seconds args)
  set(picture "${screens_home}/${name}.png")
  add_test(NAME app.screens.${name}_shot
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:quorvix> -DHOME=${screens_home}/${name}-home
            "-DARGS=--screenshot|${picture}|--seconds|${seconds}|${args}" -P ${screens_script})
  set_tests_properties(app.screens.${name}_shot PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" FIXTURES_SETUP screen_${name})
  add_test(NAME app.screens.${name} COMMAND screen_check ${picture} --min-colours 8 ${ARGN})
  set_tests_properties(app.screens.${name} PROPERTIES FIXTURES_REQUIRED screen_${name})
endfunction()

set(panel_blue "#4A6CF7~30")
set(focus_navy "#1E2A6E~40")
qv_lobby_screen(lobby_focus 5 "--input-script|${lobby_scripts}/focus_play.txt"
  "focus ring over the play button@1400,792,380,18:${focus_navy}>=0.35"
  "play button@1400,840,380,60:${yellow}>=0.15")
qv_lobby_screen(settings_panel 7.5 "--input-script|${lobby_scripts}/settings.txt"
  "header@620,80,680,100:${panel_blue}>=0.4"
  "focus ring on the music row@560,330,800,18:${focus_navy}>=0.3"
  "music box@1268,368,66,66:#2B3A8C~40>=0.1"
  "check marks@1268,360,66,440:#2BA84A~50>=0.015"
  "rate button@1160,880,160,50:${yellow}>=0.25"
  "frame below the buttons@500,985,920,25:#F4F6FF~12>=0.8")
qv_lobby_screen(language_panel 7.5 "--input-script|${lobby_scripts}/language.txt"
  "header@620,340,680,80:${panel_blue}>=0.4"
  "English button@640,570,260,100:white>=0.5"
  "French button@1020,570,260,100:white>=0.5"
  "English check@900,536,36,36:#2BA84A~40>=0.6"
  "no French check@1246,536,36,36:#2BA84A~40<=0.05")
qv_lobby_screen(gold_offer_panel 7.5 "--input-script|${lobby_scripts}/gold_offer.txt"
  "header@620,260,600,100:${panel_blue}>=0.4"
  "coin@790,450,100,100:${yellow}>=0.3"
  "plus 100@930,460,250,80:${yellow}>=0.2"
  "watch button@800,690,320,70:${green}>=0.5")
qv_lobby_screen(name_panel 7.5 "--input-script|${lobby_scripts}/name.txt"
  "header@620,280,600,100:${panel_blue}>=0.4"
  "focus ring on the field@640,436,640,14:${focus_navy}>=0.3"
  "OK button@800,660,300,70:${green}>=0.5"
  "free marker@1110,630,110,36:${yellow}>=0.4")
# Escape on the bare lobby asks before quitting instead of closing the window.
qv_lobby_screen(quit_panel 5 "--input-script|${lobby_scripts}/quit_ask.txt"
  "header@520,290,880,130:${panel_blue}>=0.4"
  "quit button@620,670,280,80:#E0457B~30>=0.4"
  "stay button@1020,670,280,80:${green}>=0.4")
# A remote month past the stored one opens the season's panel as the lobby starts.
qv_lobby_screen(new_season_panel 5 "--remote-config|${CMAKE_CURRENT_LIST_DIR}/fixtures/remote/new_season.json"
  "header@560,230,800,110:${panel_blue}>=0.45"
  "trophy@920,420,80,80:#FFC93C~60>=0.2"
  "message@600,565,720,40:#2B3A8C~40>=0.08"
  "OK button@830,740,260,60:${green}>=0.5")

# The wardrobe opened from the lobby: its list of face pictures painted from the dino, the worn face
# outlined and marked, the turntable beside it; the locked dragon with its two prices; the daily
# calendar with day 1 waiting, and its prize.
set(mint "#7FE0B0~45")
qv_lobby_screen(wardrobe 6 "--input-script|${lobby_scripts}/wardrobe.txt"
  "back button@40,45,160,110:${yellow}>=0.5"
  "list well@860,330,960,60:#E3E8FA~20>=0.3"
  "face pictures on the dino's head@880,430,920,200:${mint}>=0.3"
  "worn face outlined@1100,420,220,14:${yellow}>=0.4"
  "worn face marked@1140,605,120,30:#3FBF6A~40>=0.4"
  "dragon tab picture@250,205,190,190:#B99AF5~50>=0.1"
  "turntable dino@230,400,360,380:${mint}>=0.25")
qv_lobby_screen(wardrobe_locked 7 "--input-script|${lobby_scripts}/wardrobe_locked.txt"
  "dragon picture@1180,230,380,380:#7060B0~60>=0.15"
  "gold price@930,830,380,140:${yellow}>=0.5"
  "video price@1390,830,380,140:#7AD35A~30>=0.5"
  "turntable dragon@230,400,360,380:#B99AF5~50>=0.2")
qv_lobby_screen(calendar 6 "--input-script|${lobby_scripts}/calendar.txt"
  "card@300,200,60,40:#F4F6FF~15>=0.8"
  "day 1 outlined@330,256,280,9:${yellow}>=0.4"
  "day 1 gold@380,360,160,160:${yellow}>=0.3"
  "day 7 legendary@990,640,600,40:#FFD36B~30>=0.5"
  "close button@1550,40,120,120:#FF4D5E~30>=0.4")
qv_lobby_screen(prize 7 "--input-script|${lobby_scripts}/prize.txt"
  "prize card@620,220,680,50:#F4F6FF~15>=0.8"
  "prize gold@830,300,260,260:${yellow}>=0.3"
  "ok button@820,790,280,100:${yellow}>=0.5")
