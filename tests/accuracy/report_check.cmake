# Runs padconf-accuracy (-DTOOL=...) as a technician would and checks its
# exit status and the shape of its table: a passing subset, the pixel screen
# in its own and a replacement mode, a run that misses its goal, and a bad option.
function(run_tool expected_status)
  execute_process(COMMAND ${TOOL} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "padconf-accuracy ${ARGN}: status ${status}, not ${expected_status}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_lines text)
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  list(LENGTH lines got)
  list(LENGTH ARGN want)
  if(NOT got EQUAL want)
    message(FATAL_ERROR "${got} lines, not ${want}:\n${text}")
  endif()
  foreach(i RANGE 1 ${want})
    math(EXPR k "${i} - 1")
    list(GET lines ${k} line)
    list(GET ARGN ${k} pattern)
    if(NOT line MATCHES "${pattern}")
      message(FATAL_ERROR "line ${i} does not match ${pattern}:\n${line}\nin\n${text}")
    endif()
  endforeach()
endfunction()

set(header "^row +mode +mounting +dir +mean px +worst px +mean cells +worst cells +worst % +goal +result$")
set(number "[0-9]+\\.[0-9][0-9]")
set(figures "${number} +${number} +${number} +${number} +${number}")

run_tool(0 --rows 3,4 --mountings plain,swap+mirror-x --grid 3)
expect_lines("${out}" "${header}"
  "^  3  VGA 02h   plain +0 +${figures}  1 cell  pass$"
  "^  3  VGA 02h   swap\\+mirror-x +5 +${figures}  1 cell  pass$"
  "^  4  VGA 03h   plain +0 +${figures}  1 cell  pass$"
  "^  4  VGA 03h   swap\\+mirror-x +5 +${figures}  1 cell  pass$"
  "^All 4 runs meet the goal\\.$")

run_tool(0 --rows 15,17,29 --mountings 6 --grid 2)
expect_lines("${out}" "${header}"
  "^ 15  VGA 13h   swap\\+mirror-y +6 +${figures}  1 %     pass$"
  "^ 17  VBE 101h  swap\\+mirror-y +6 +${figures}  1 %     pass$"
  "^ 29  VBE 10Dh  swap\\+mirror-y +6 +${figures}  1 %     pass$"
  "^All 3 runs meet the goal\\.$")

# A panel that jitters by 30 units misses the goal of a cell.
run_tool(1 --rows 4 --mountings 0 --noise 30 --grid 2)
expect_lines("${out}" "${header}"
  "^  4  VGA 03h   plain +0 +${figures}  1 cell  FAIL$"
  "^The run misses the goal\\.$")

run_tool(2 --rows 3,99)
if(NOT err MATCHES "--rows 3,99: \"99\" is not a row")
  message(FATAL_ERROR "no message naming the bad row:\n${err}")
endif()
