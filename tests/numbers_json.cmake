# Writes the line of numbers that numbers_json.cpp keeps in its object
# code (OBJECT) to OUTPUT as a JSON file; cmake -P, at build time.
file(STRINGS "${OBJECT}" lines REGEX "HANOI_NUMBERS:")
# Debug information may hold the same text again.
list(REMOVE_DUPLICATES lines)
list(LENGTH lines count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${OBJECT}: ${count} different lines of numbers, not one")
endif()
string(REGEX REPLACE "^.*HANOI_NUMBERS:" "" json "${lines}")
file(WRITE "${OUTPUT}" "${json}\n")
