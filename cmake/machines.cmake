# Reads the machine table, cmake/machines.txt.
#
#   hanoi_machine(COLUMN VALUE)
#
# finds the row whose COLUMN (name, triplet or processor; the processor
# column is a pattern) matches VALUE, and sets HANOI_ROW_NAME,
# HANOI_ROW_TRIPLET, ... HANOI_ROW_OPTIONS, one for each column, in the
# caller's scope: empty for a "-", the options a list. HANOI_ROW_NAME is
# empty where no row matches.
set(HANOI_MACHINE_TABLE ${CMAKE_CURRENT_LIST_DIR}/machines.txt)
set(HANOI_MACHINE_COLUMNS NAME TRIPLET FOLDER PROCESSOR EMULATOR CPU OPTIONS)

function(hanoi_machine column value)
  string(TOUPPER ${column} column)
  list(FIND HANOI_MACHINE_COLUMNS ${column} at)
  if(at LESS 0)
    message(FATAL_ERROR "the machine table has no column ${column}")
  endif()
  file(STRINGS ${HANOI_MACHINE_TABLE} rows REGEX "^[ \t]*[^# \t]")
  foreach(row IN LISTS rows)
    string(STRIP "${row}" row)
    string(REGEX REPLACE "[ \t]+" ";" fields "${row}")
    list(GET fields ${at} field)
    if(value STREQUAL field OR (column STREQUAL "PROCESSOR" AND value MATCHES "^(${field})$"))
      foreach(name field IN ZIP_LISTS HANOI_MACHINE_COLUMNS fields)
        if(field STREQUAL "-")
          set(field "")
        endif()
        string(REPLACE "," ";" field "${field}")
        set(HANOI_ROW_${name} "${field}" PARENT_SCOPE)
      endforeach()
      return()
    endif()
  endforeach()
  set(HANOI_ROW_NAME "" PARENT_SCOPE)
endfunction()
