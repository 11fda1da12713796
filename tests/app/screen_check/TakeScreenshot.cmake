# Runs the game once from a fresh data folder. With EVENTS, EVENT and OFFSET_MS it writes a
# screenshot at the game time of the first line of the events file matching EVENT, moved by
# OFFSET_MS: the moments follow the match, however long its rounds take.
#
#   cmake -DGAME=quorvix -DHOME=dir -DARGS="a|b|c" [-DEVENTS=file -DEVENT=regex -DOFFSET_MS=n
#         -DPICTURE=file.png] -P TakeScreenshot.cmake
string(REPLACE "|" ";" args "${ARGS}")
file(REMOVE_RECURSE "${HOME}")

if(DEFINED PICTURE)
  file(STRINGS "${EVENTS}" lines REGEX "${EVENT}")
  if(NOT lines)
    message(FATAL_ERROR "no event matching ${EVENT} in ${EVENTS}")
  endif()
  list(GET lines 0 line)
  if(NOT line MATCHES "\"t\":([0-9]+)(\\.([0-9]*))?")
    message(FATAL_ERROR "no game time in: ${line}")
  endif()
  # Milliseconds in integers, since CMake has no fractions; the "1" keeps leading zeros decimal.
  string(SUBSTRING "${CMAKE_MATCH_3}000" 0 3 fraction)
  math(EXPR ms "${CMAKE_MATCH_1} * 1000 + 1${fraction} - 1000 + (${OFFSET_MS})")
  math(EXPR whole "${ms} / 1000")
  math(EXPR rest "${ms} % 1000 + 1000")
  string(SUBSTRING "${rest}" 1 3 rest)
  list(APPEND args --screenshot "${PICTURE}" --seconds "${whole}.${rest}")
  set(ENV{SDL_VIDEODRIVER} offscreen)
  set(ENV{SDL_AUDIODRIVER} dummy)
endif()

# A picture left from an earlier run must not pass for this one's: a run that ends before its
# moment (a quit, a match over sooner) writes none.
list(FIND args --screenshot at)
if(at GREATER -1)
  math(EXPR at "${at} + 1")
  list(GET args ${at} picture)
  file(REMOVE "${picture}")
endif()

execute_process(COMMAND "${GAME}" ${args} --data-dir "${HOME}" --log-level error RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${GAME} ${args} ended with ${result}")
endif()
if(DEFINED picture AND NOT EXISTS "${picture}")
  message(FATAL_ERROR "${GAME} ${args} ended before its screenshot")
endif()
