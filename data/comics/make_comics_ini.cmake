# Writes Comics.ini from its template with the level numbers of the packs.
#   cmake -DTEMPLATE=Comics.ini.in -DOUT=Comics.ini -DPACKS="a.lvl|b.lvl|..." -P make_comics_ini.cmake
# The packs are taken in byte-wise order of their file names, as the game plays them; a
# level starts at each line "level ..." of a pack source.
string(REPLACE "|" ";" PACKS "${PACKS}")
list(SORT PACKS)
set(first 0)
set(n 0)
foreach(pack ${PACKS})
  math(EXPR n "${n} + 1")
  file(STRINGS ${pack} levels REGEX "^level([ \t]|$)")
  list(LENGTH levels count)
  if(count EQUAL 0)
    message(FATAL_ERROR "${pack} has no level")
  endif()
  set(PACK_${n}_FIRST ${first})
  math(EXPR first "${first} + ${count}")
endforeach()
math(EXPR LAST "${first} - 1")
# A template naming a pack that does not exist is an error, not a comic at level 0.
file(READ ${TEMPLATE} text)
string(REGEX MATCHALL "@PACK_[0-9]+_FIRST@" wanted "${text}")
foreach(w ${wanted})
  string(REGEX REPLACE "@(.*)@" "\\1" var ${w})
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${TEMPLATE} names ${var}, but there are only ${n} packs")
  endif()
endforeach()
configure_file(${TEMPLATE} ${OUT} @ONLY NEWLINE_STYLE CRLF)
