# Two headless runs of the game on one fresh data folder: the first settles each shop's choice in the
# save, the second must find all four stored choices.
# The first start waits on the consent dialog: the play command's input script accepts it.
# Arguments: -DGAME=<craftball> -DDATA=<folder> -DCONTENT=<content folder> -DCONSENT=<input script>
file(REMOVE_RECURSE "${DATA}")
foreach(run first second)
  execute_process(COMMAND "${GAME}" --headless --frames 400 --data-dir "${DATA}" --content-dir "${CONTENT}"
                          --input-script "${CONSENT}"
                  OUTPUT_VARIABLE out_${run} ERROR_VARIABLE err_${run} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${run} run ended with ${rc}:\n${out_${run}}\n${err_${run}}")
  endif()
endforeach()
set(all "${out_second}${err_second}")
foreach(shop ShopHammerManager ShopTextureManager ShopColorManager ShopPatternManager)
  # The views of the crafting corner may read a shop before its own first frame, which then finds the
  # choice they settled; either way the first run settles one.
  string(REGEX MATCH "${shop}: current item [A-Za-z]+ \\((first unlocked item|stored choice)\\)" first
         "${out_first}${err_first}")
  if(NOT first)
    message(FATAL_ERROR "the first run did not settle ${shop}:\n${out_first}${err_first}")
  endif()
  string(REGEX MATCH "${shop}: current item [A-Za-z]+ \\(stored choice\\)" found "${all}")
  if(NOT found)
    message(FATAL_ERROR "the second run did not find the stored choice of ${shop}:\n${all}")
  endif()
  message(STATUS "${found}")
endforeach()
