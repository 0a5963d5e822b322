# Runs padconf-accuracy (-DTOOL=...) as a technician would and checks its
# exit status and the shape of its table: a passing subset, the pixel screen
# in its own and a replacement mode, a run that misses its goal, and a bad option;
# the same table from worker processes and from one after another.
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

# Worker processes hand the lines back in the table's order, the same as
# one run after another.
set(in_workers "${out}")
run_tool(0 --rows 3,4 --mountings plain,swap+mirror-x --grid 3 --jobs 1)
if(NOT out STREQUAL in_workers)
  message(FATAL_ERROR "--jobs 1 gives\n${out}\nbut the workers gave\n${in_workers}")
endif()
run_tool(0 --rows 3,4 --mountings plain,swap+mirror-x --grid 3 --jobs 3)
if(NOT out STREQUAL in_workers)
  message(FATAL_ERROR "--jobs 3 gives\n${out}\nbut the default gave\n${in_workers}")
endif()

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

# --settings: the records of a user's settings file. A file cut short keeps
# the driver's defaults past its end (with warnings); a record of text is
# implausible; a missing file is named.
get_filename_component(scratch "${TOOL}" DIRECTORY)
set(scratch "${scratch}/accuracy-settings-check")
file(MAKE_DIRECTORY "${scratch}")
file(WRITE "${scratch}/short.ini" "0123456789")
run_tool(0 --settings "${scratch}/short.ini" --grid 3)
foreach(pattern
    "^row 4 \\(VGA 03h\\): X 0 512 1023, Y 0 512 1023; panel direction 0 \\(straight\\); touches on a panel mounted plain\n"
    "\n  top-left +8,8 +8,8 +0\\.00 +0\\.00\n"
    "\n  4  VGA 03h   plain +0 +${figures}  1 cell  pass\n"
    "\nThe record is plausible and meets the goal\\.\n$")
  if(NOT out MATCHES "${pattern}")
    message(FATAL_ERROR "--settings of a short file: no match for ${pattern} in\n${out}")
  endif()
endforeach()
if(NOT err MATCHES "padconf-accuracy: [^\n]*short.ini holds 10 bytes, fewer than 528")
  message(FATAL_ERROR "--settings of a short file: no warning about its length:\n${err}")
endif()

string(REPEAT "A" 60 text)
file(WRITE "${scratch}/text.ini" "${text}")
run_tool(1 --settings "${scratch}/text.ini" --rows 4 --mountings plain,swap --grid 2)
foreach(pattern
    "implausible record: the X values leave the converter's range 0-1023 \\(16705 16705 16705\\)"
    "touches on a panel mounted swap\n"
    "\n2 of 2 checks find the record implausible")
  if(NOT out MATCHES "${pattern}")
    message(FATAL_ERROR "--settings of a file of text: no match for ${pattern} in\n${out}")
  endif()
endforeach()

run_tool(2 --settings "${scratch}/none.ini")
if(NOT err MATCHES "--settings [^\n]*none.ini: no such file")
  message(FATAL_ERROR "no message naming the missing settings file:\n${err}")
endif()
run_tool(2 --settings "${scratch}/short.ini" --png "${scratch}/x.png")
file(REMOVE_RECURSE "${scratch}")
