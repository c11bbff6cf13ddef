# Two headless runs of the game on one fresh data folder. The first accepts the consent dialog (the
# play command's input script); the second starts with the stored consent, so the remote chain starts
# at once from the stored choices: the overlay, its outcome events and the stored defaults must show.
# Arguments: -DGAME=<craftball> -DDATA=<folder> -DCONTENT=<content folder> -DCONSENT=<input script>
file(REMOVE_RECURSE "${DATA}")
foreach(run first second)
  set(input)
  if(run STREQUAL "first")
    set(input --input-script "${CONSENT}")
  endif()
  execute_process(COMMAND "${GAME}" --headless --frames 600 --data-dir "${DATA}" --content-dir "${CONTENT}" ${input}
                  OUTPUT_VARIABLE out_${run} ERROR_VARIABLE err_${run} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${run} run ended with ${rc}:\n${out_${run}}\n${err_${run}}")
  endif()
endforeach()
set(all "${out_second}${err_second}")
# In the order they must happen.
set(expected
  "\\[sdk\\] RemoteConfig\\.CheckAndFixDependenciesAsync\\(\\)"
  "\\[sdk\\] RemoteConfig\\.FetchAsync\\(0\\)"
  "FirebaseManager: AdsConfig holds ads_inter_timeout_after_rv = 25\\.0, ads_inter_timeout_after_inter = 30\\.5"
  "\\[event_appmetrica\\] remote_config_applied \\(\\)"
  "\\[event_appmetrica\\] ab_segment \\(\"name\": \"B\"\\)"
  "Scene MainScene loaded")
set(rest "${all}")
foreach(pattern IN LISTS expected)
  string(REGEX MATCH "${pattern}.*" found "${rest}")
  if(NOT found)
    message(FATAL_ERROR "the second run lacks (in order) ${pattern}:\n${all}")
  endif()
  set(rest "${found}")
endforeach()
if(all MATCHES "region check|gdpr_accepted")
  message(FATAL_ERROR "the second run asked for consent again:\n${all}")
endif()
file(GLOB_RECURSE preferences "${DATA}/*preferences.json")
if(NOT preferences)
  message(FATAL_ERROR "no preferences file under ${DATA}")
endif()
list(GET preferences 0 preferences)
file(READ "${preferences}" stored)
if(NOT stored MATCHES "firebase_default_config")
  message(FATAL_ERROR "the stored remote defaults are missing from ${preferences}:\n${stored}")
endif()
message(STATUS "second run: chain, overlay, outcome and stored defaults found")
