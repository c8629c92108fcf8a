# Replays one recorded level solution and checks that the level is completed as recorded.
#   cmake -DGAME=gemrake3 -DDATA=gamedata -DSOLUTION=file.txt -DWORK=dir [-DREPLAYS=dir]
#         -P replay_solution.cmake
# The recording names its options ("# options: ...") and each level it completed
# ("# frame N: Level L of pack P completed (lives X, score Y)"); the replay runs until
# just after the first completion's frame, and the log must show the same line.
file(STRINGS ${SOLUTION} lines)
set(options "")
set(expected "")
foreach(line IN LISTS lines)
  if(line MATCHES "^# options: (.*)$" AND options STREQUAL "")
    separate_arguments(options UNIX_COMMAND "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# frame ([0-9]+): (Level .* completed .*)$" AND expected STREQUAL "")
    math(EXPR frames "${CMAKE_MATCH_1} + 1")
    set(expected "${CMAKE_MATCH_2}")
  endif()
endforeach()
if(options STREQUAL "" OR expected STREQUAL "")
  message(FATAL_ERROR "${SOLUTION}: no \"# options:\" line or no completed level in the recording")
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${GAME} --data ${DATA} --user-dir ${WORK}/user --fast --input ${SOLUTION}
          ${options} --frames ${frames}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
file(READ ${WORK}/user/Gemrake3.log log)
# The campaign's figures read the monsters each solution traps and kills from its log.
if(REPLAYS)
  get_filename_component(name ${SOLUTION} NAME_WE)
  file(MAKE_DIRECTORY ${REPLAYS})
  file(REMOVE ${REPLAYS}/${name}.log)
endif()
string(FIND "${log}" "${expected}" found)
if(found EQUAL -1)
  string(REGEX MATCHALL "[^\n]*(started|completed|Play ends)[^\n]*" seen "${log}")
  list(JOIN seen "\n  " seen)
  message(FATAL_ERROR "The solution no longer finishes its level as recorded.\n"
    "Expected: ${expected}\nThe replay (status ${status}) logged:\n  ${seen}\n${output}")
endif()
if(REPLAYS)
  file(COPY_FILE ${WORK}/user/Gemrake3.log ${REPLAYS}/${name}.log)
endif()
message(STATUS "${expected}")
