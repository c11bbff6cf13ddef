# The playthrough: level 1 from a fresh start through its test area and result screen to the second
# level's menu, headless on the virtual clock, from the checked-in input script. Checks the level's
# analytics events in their order and its finish, then a second short run on the same folder reads the
# save back.
# Arguments: -DGAME=<craftball> -DDATA=<folder> -DCONTENT=<content folder> -DSCRIPT=<input script>
#            -DFRAMES=<frame count> [-DSHOTS=<folder for PNG frames>]
file(REMOVE_RECURSE "${DATA}")
set(shots)
if(SHOTS)
  file(REMOVE_RECURSE "${SHOTS}")
  set(shots --screenshot-dir "${SHOTS}" --screenshot-every 60)
endif()
execute_process(COMMAND "${GAME}" --headless --frames ${FRAMES} --data-dir "${DATA}" --content-dir "${CONTENT}"
                        --input-script "${SCRIPT}" ${shots}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
set(log "${out}${err}")
file(WRITE "${DATA}.log" "${log}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the playthrough ended with ${rc} (log: ${DATA}.log)")
endif()

# The events of one client, in order: the level starts, each sub-level completes and the next starts.
string(REGEX MATCHALL "\\[event_appmetrica\\] game_[a-z_]+[^\n]*" events "${log}")
set(names)
foreach(line IN LISTS events)
  string(REGEX MATCH "game_[a-z_]+" name "${line}")
  string(REGEX MATCH "sublevel_number[^0-9]*([0-9]+)" sub "${line}")
  if(sub)
    list(APPEND names "${name}:${CMAKE_MATCH_1}")
  else()
    list(APPEND names "${name}")
  endif()
endforeach()
set(expected game_start_level game_start_sublevel:1 game_complete_sublevel:1 game_start_sublevel:2
    game_complete_sublevel:2 game_start_sublevel:3 game_complete_sublevel:3 game_start_sublevel:4
    game_complete_sublevel:4 game_start_sublevel:5 game_complete_sublevel:5 game_start_sublevel:6
    game_complete_sublevel:6 game_complete_level)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "the level's events were\n  ${names}\nnot\n  ${expected}\n(log: ${DATA}.log)")
endif()
foreach(text "GameManager.StartGame" "ModelController: Test of level pebble"
             "TrophypebbleData.data" "PopupGameResult.Open(2," "offer_skip_popup")
  string(FIND "${log}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the playthrough did not log \"${text}\" (log: ${DATA}.log)")
  endif()
endforeach()
string(REGEX MATCH "\\[event_appmetrica\\] game_fail_level" failed "${log}")
if(failed)
  message(FATAL_ERROR "level 1 failed (log: ${DATA}.log)")
endif()

# The thrown ball reached the bullseye (2 stars on the result screen, above); the result's way on
# reloaded the scene into the next level's menu.
string(REGEX MATCHALL "Scene MainScene loaded" loads "${log}")
list(LENGTH loads loadCount)
if(NOT loadCount EQUAL 2)
  message(FATAL_ERROR "the main scene loaded ${loadCount} times, not twice (log: ${DATA}.log)")
endif()

# The save: written on quitting, read back by a second start with the default pattern the level
# started with.
if(NOT EXISTS "${DATA}/GameData.data")
  message(FATAL_ERROR "no save in ${DATA}")
endif()
execute_process(COMMAND "${GAME}" --headless --frames 420 --data-dir "${DATA}" --content-dir "${CONTENT}"
                OUTPUT_VARIABLE out2 ERROR_VARIABLE err2 RESULT_VARIABLE rc2)
set(log2 "${out2}${err2}")
file(WRITE "${DATA}-second.log" "${log2}")
if(NOT rc2 EQUAL 0)
  message(FATAL_ERROR "the second start ended with ${rc2} (log: ${DATA}-second.log)")
endif()
foreach(text "ShopPatternManager: current item Plain (stored choice)" "Scene MainScene loaded")
  string(FIND "${log2}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the second start did not log \"${text}\" (log: ${DATA}-second.log)")
  endif()
endforeach()
string(FIND "${log2}" "corrupt" damaged)
if(NOT damaged EQUAL -1)
  message(FATAL_ERROR "the save did not read back (log: ${DATA}-second.log)")
endif()
message(STATUS "the playthrough finished level 1 with ${names}")
