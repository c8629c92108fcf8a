# The log tells each monster a solution traps or kills: levels whose recorded solutions
# are known to do so show the line.
#   cmake -DREPLAYS=dir -P monster_fates.cmake
set(cases
  "1_forest_05|Monster trapped in a hole ("
  "1_forest_05|Monster killed in a closing hole ("
  "2_halls_06|Monster trapped by a trap ("
  "2_halls_10|Monster killed by a bomb (")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" c "${c}")
  list(GET c 0 level)
  list(GET c 1 line)
  file(READ ${REPLAYS}/${level}.log log)
  string(FIND "${log}" "${line}" found)
  if(found EQUAL -1)
    message(SEND_ERROR "${level}: the replay's log has no \"${line}\" line")
  endif()
endforeach()
