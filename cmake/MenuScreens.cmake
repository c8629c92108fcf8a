# Screenshots of every menu screen, gathered into one contact sheet to look at:
#   cmake -DPROGRAM=gemrake3 -DDATA=gamedata -DSCRIPTS=dir -DOUT=dir -DSHEET_TOOL=make_contact_sheet
#         -DSHEET=file.png -P MenuScreens.cmake
# Each SCRIPTS/*.txt is an input script (docs/scripted-input.md) that leads from a first
# start to one screen; the program runs it in a fresh user folder and keeps its last
# frame, 80 frames after the script's last line (the screen has settled by then).
file(GLOB scripts ${SCRIPTS}/*.txt)
list(SORT scripts)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(failures 0)
foreach(script ${scripts})
  get_filename_component(name ${script} NAME_WE)
  file(STRINGS ${script} lines REGEX "^frame [0-9]+")
  set(last 0)
  foreach(line ${lines})
    string(REGEX MATCH "^frame ([0-9]+)" match "${line}")
    if(CMAKE_MATCH_1 GREATER last)
      set(last ${CMAKE_MATCH_1})
    endif()
  endforeach()
  math(EXPR frames "${last} + 80")
  set(user ${OUT}/user_${name})
  file(MAKE_DIRECTORY ${user})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
            ${PROGRAM} --data ${DATA} --user-dir ${user} --fixed-step 12 --seed 3
            --frames ${frames} --input ${script} --screenshot ${OUT}/${name}.png
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  file(REMOVE_RECURSE ${user})
  if(NOT result EQUAL 0 OR NOT EXISTS ${OUT}/${name}.png)
    message(WARNING "menu screen ${name}: the program ended with ${result}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
execute_process(COMMAND ${SHEET_TOOL} ${SHEET} --title "Menu screens" ${OUT} RESULT_VARIABLE result)
if(failures OR NOT result EQUAL 0)
  message(FATAL_ERROR "menu screens: ${failures} screenshots failed")
endif()
message(STATUS "Menu screens: ${SHEET}")
