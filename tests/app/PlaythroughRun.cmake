# The playthrough: all ten levels from a fresh start, each from the menu through its crafting, its test
# area, the progress item, the result screen and the trophy fly-in to the next level's menu, headless on
# the virtual clock, from the checked-in input script (its waits follow the screens; it quits at its
# end). Checks each level's events in order, its test and trophy, the one rewarded payout, the
# interstitials, then reads the save back with a second start that taps PLAY. A third run on a copy
# of that save takes a replay coin from the developer panel, opens the trophy room from the in-level
# screen and replays level 1 from its trophy.
# Arguments: -DGAME=<craftball> -DDATA=<folder> -DCONTENT=<content folder> -DSCRIPT=<input script>
#            -DFRAMES=<most frames> [-DREPLAY=<replay script>] [-DSHOTS=<folder for PNG frames>]
#            [-DLEVELS=<levels the script plays, default 10>]
if(NOT LEVELS)
  set(LEVELS 10)
endif()
file(REMOVE_RECURSE "${DATA}")
set(shots)
if(SHOTS)
  file(REMOVE_RECURSE "${SHOTS}")
  set(shots --screenshot-dir "${SHOTS}" --screenshot-every 60)
endif()

function(run_game name data script frames out_log)
  set(extra ${ARGN})
  execute_process(COMMAND "${GAME}" --headless --frames ${frames} --data-dir "${data}" --content-dir "${CONTENT}"
                          --input-script "${script}" ${extra}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(log "${out}${err}")
  file(WRITE "${data}-${name}.log" "${log}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${name} run ended with ${rc} (log: ${data}-${name}.log)")
  endif()
  # Every wait of the script found its screen, and the script reached its end before the frame limit.
  string(REGEX MATCH "\\[Error\\] Input script[^\n]*" stalled "${log}")
  if(stalled)
    message(FATAL_ERROR "the ${name} run stalled: ${stalled} (log: ${data}-${name}.log)")
  endif()
  if(NOT log MATCHES "Input script [^\n]*: quit")
    message(FATAL_ERROR "the ${name} run did not reach the end of its script (log: ${data}-${name}.log)")
  endif()
  set(${out_log} "${log}" PARENT_SCOPE)
endfunction()

function(expect_text log what)
  foreach(text IN LISTS ARGN)
    string(FIND "${log}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the ${what} did not log \"${text}\" (log folder: ${DATA})")
    endif()
  endforeach()
endfunction()

function(count_matches log regex out)
  string(REGEX MATCHALL "${regex}" found "${log}")
  # A bracket in a list item would join it to the next one.
  string(REPLACE "[" "" found "${found}")
  string(REPLACE "]" "" found "${found}")
  list(LENGTH found n)
  set(${out} ${n} PARENT_SCOPE)
endfunction()

run_game(road "${DATA}" "${SCRIPT}" ${FRAMES} log ${shots})

# The events of one client, in order: each level starts, each sub-level completes and the next starts,
# the level completes; level after level.
string(REGEX MATCHALL "\\[event_appmetrica\\] game_[a-z_]+[^\n]*" events "${log}")
set(names)
foreach(line IN LISTS events)
  string(REGEX MATCH "game_[a-z_]+" name "${line}")
  string(REGEX MATCH "\"level_number\": \"([0-9]+)\"" level "${line}")
  set(number ${CMAKE_MATCH_1})
  string(REGEX MATCH "sublevel_number[^0-9]*([0-9]+)" sub "${line}")
  if(sub)
    list(APPEND names "${name}:${number}.${CMAKE_MATCH_1}")
  else()
    list(APPEND names "${name}:${number}")
  endif()
endforeach()
set(expected)
foreach(number RANGE 1 ${LEVELS})
  list(APPEND expected game_start_level:${number})
  foreach(sub RANGE 1 6)
    list(APPEND expected game_start_sublevel:${number}.${sub} game_complete_sublevel:${number}.${sub})
  endforeach()
  list(APPEND expected game_complete_level:${number})
endforeach()
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "the road's events were\n  ${names}\nnot\n  ${expected}\n(log: ${DATA}-road.log)")
endif()
string(REGEX MATCH "\\[event_appmetrica\\] game_fail_level" failed "${log}")
if(failed)
  message(FATAL_ERROR "a level failed (log: ${DATA}-road.log)")
endif()

# Each level ran its own test area and left its trophy; the result screen came each time, and the way
# on reloaded the scene into the next level's menu. Every test gave its area's full marks (2 stars).
set(ids pebble tennis egg pumpkin dice melon gem swirl lemon planet)
list(SUBLIST ids 0 ${LEVELS} ids)
foreach(id IN LISTS ids)
  expect_text("${log}" "road" "ModelController: Test of level ${id}")
  if(NOT EXISTS "${DATA}/Trophy${id}Data.data")
    message(FATAL_ERROR "level ${id} left no trophy file in ${DATA}")
  endif()
endforeach()
count_matches("${log}" "PopupGameResult\\.Open\\(2," results)
count_matches("${log}" "Scene MainScene loaded" loads)
math(EXPR reloads "${LEVELS} + 1")
if(NOT results EQUAL LEVELS OR NOT loads EQUAL reloads)
  message(FATAL_ERROR "${results} result screens with 2 stars and ${loads} scene loads, not ${LEVELS} and "
                      "${reloads} (log: ${DATA}-road.log)")
endif()
# The progress screen after the tests (the script waits for it), and its item full three times.
count_matches("${log}" "'PopupProgress' active after" progress)
count_matches("${log}" "offer_show_popup \\(\"popup_name\": \"unlock_hammer\"" full)
if(progress LESS 2 OR full LESS 1)
  message(FATAL_ERROR "the progress screen came ${progress} times, full ${full} times (log: ${DATA}-road.log)")
endif()

# Level 2's result took CLAIM x2 over the desktop ad network: one video, one payout of twice the level's
# coins, seen in the coins level 3 starts with.
if(LEVELS GREATER_EQUAL 2)
  count_matches("${log}" "Mediation\\.ShowRewardedVideo</color>: type=result_screen_x2_money" videos)
  count_matches("${log}" "IronSourceAds\\.OnRewardedAdReceivedReward" rewards)
  if(NOT videos EQUAL 1 OR NOT rewards EQUAL 1)
    message(FATAL_ERROR "${videos} rewarded videos and ${rewards} rewards, not one each (log: ${DATA}-road.log)")
  endif()
  string(REGEX MATCH "game_complete_level \\(\"level_number\": \"1\"[^\n]*\"coins_earned\": \"([0-9]+)\"" l1 "${log}")
  set(first ${CMAKE_MATCH_1})
  string(REGEX MATCH "game_complete_level \\(\"level_number\": \"2\"[^\n]*\"coins_earned\": \"([0-9]+)\"" l2 "${log}")
  set(second ${CMAKE_MATCH_1})
  # Before level 2 the shop sold a colour for some of level 1's coins; the buy line carries what was left.
  string(REGEX MATCH "shop_buy_skin \\(\"type\": \"get_color\", \"level_number\": \"2\"[^\n]*\"coins\": \"([0-9]+)\"" bought "${log}")
  if(NOT bought OR NOT CMAKE_MATCH_1 LESS first)
    message(FATAL_ERROR "no colour bought in the shop before level 2 (log: ${DATA}-road.log)")
  endif()
  math(EXPR paid "${CMAKE_MATCH_1} + 2 * ${second}")
  if(LEVELS GREATER_EQUAL 3)
    expect_text("${log}" "road" "game_start_level (\"level_number\": \"3\", \"session_id\": \"1\", \"coins\": \"${paid}\")")
  endif()
  # An interstitial of the desktop network over a screen of the second level, at a step it allows.
  string(REGEX MATCH "ad_interstitial_show \\(\"placement\": \"[a-z_]+\", \"level_number\": \"([2-9]|10)\"" inter "${log}")
  if(NOT inter)
    message(FATAL_ERROR "no interstitial showed from level 2 on (log: ${DATA}-road.log)")
  endif()
endif()

# The chest schedule's screens on the menus after levels 3 and 7 (the chest room, a free chest taken in
# each: a taken cell reports the room shown) and after levels 5 and 10 (the chest offer, declined).
if(LEVELS GREATER_EQUAL 10)
  count_matches("${log}" "event_appmetrica\\] offer_show_popup \\(\"popup_name\": \"chest_plus1cell\"" rooms)
  count_matches("${log}" "event_appmetrica\\] offer_skip_popup \\(\"popup_name\": \"gift\"" offers)
  if(NOT rooms EQUAL 2 OR NOT offers EQUAL 2)
    message(FATAL_ERROR "${rooms} chest rooms with a chest taken and ${offers} chest offers declined, not 2 "
                        "and 2 (log: ${DATA}-road.log)")
  endif()
endif()

# The replay, on a copy of the road's save: the developer panel's replay coin, the trophy room from the
# in-level screen, level 1's trophy and its offer with REPLAY; level 1 plays again for the coin (the
# room tells it spent; a chest room on the road may have given the save more than the one coin).
if(REPLAY)
  file(REMOVE_RECURSE "${DATA}-replay")
  file(COPY "${DATA}/" DESTINATION "${DATA}-replay")
  run_game(replay "${DATA}-replay" "${REPLAY}" 20000 log3)
  expect_text("${log3}" "replay run" "'PopupTrophies' active after" "'PopupRestartTrophy/Panel/ReplayButton' active after"
              "ModelController: Test of level pebble" "trophy 0 replayed for a replay coin")
  string(REGEX MATCHALL "\\[event_appmetrica\\] game_start_level \\(\"level_number\": \"[0-9]+\"" found "${log3}")
  string(REPLACE "[event_appmetrica] " "" starts "${found}")
  math(EXPR next "${LEVELS} + 1")
  set(expected_starts "game_start_level (\"level_number\": \"${next}\"" "game_start_level (\"level_number\": \"1\""
      "game_start_level (\"level_number\": \"${next}\"")
  if(NOT starts STREQUAL expected_starts)
    message(FATAL_ERROR "the replay run started ${starts}, not ${expected_starts} (log: ${DATA}-replay-replay.log)")
  endif()
  string(FIND "${log3}" "a replay without a replay coin is refused" refused)
  if(NOT refused EQUAL -1)
    message(FATAL_ERROR "the replay was refused (log: ${DATA}-replay-replay.log)")
  endif()
endif()

# The save, read back by a second start: the menu of the level after the last, with the coins the last
# level left (those it started with and those it earned).
string(REGEX MATCH "game_complete_level \\(\"level_number\": \"${LEVELS}\", \"session_id\": \"1\", \"coins\": \"([0-9]+)\"[^\n]*\"coins_earned\": \"([0-9]+)\"" last "${log}")
math(EXPR coins "${CMAKE_MATCH_1} + ${CMAKE_MATCH_2}")
math(EXPR next "${LEVELS} + 1")
file(WRITE "${DATA}-menu.input" "# PLAY on the menu of a second start\n0f wait PopupMenu/StartButton\n30f down 270 310\n36f up 270 310\n0f wait PopupGame\n30f quit\n")
run_game(second "${DATA}" "${DATA}-menu.input" 3000 log2)
expect_text("${log2}" "second start" "ShopPatternManager: current item Plain (stored choice)")
if(NOT log2 MATCHES "game_start_level \\(\"level_number\": \"${next}\", \"session_id\": \"[0-9]+\", \"coins\": \"${coins}\"\\)")
  message(FATAL_ERROR "the second start did not begin level ${next} with ${coins} coins (log: ${DATA}-second.log)")
endif()
string(FIND "${log2}" "corrupt" damaged)
if(NOT damaged EQUAL -1)
  message(FATAL_ERROR "the save did not read back (log: ${DATA}-second.log)")
endif()
message(STATUS "the playthrough finished ${LEVELS} levels with ${coins} coins")
