# Appends the check trailer to a DOS executable: "CRC=" and the CRC-32 of
# the file as it was, in 8 upper-case hex digits (dos/calibration_program_check.h
# reads it). DOS loads only the image the header gives, so the trailer
# changes nothing of the program.
#   cmake -DEXE=PADCALIB.EXE -P check_trailer.cmake
cmake_minimum_required(VERSION 3.25)

set(table)
foreach(n RANGE 255)
  set(c ${n})
  foreach(k RANGE 7)
    math(EXPR low "${c} & 1")
    if(low)
      math(EXPR c "(${c} >> 1) ^ 0xEDB88320")
    else()
      math(EXPR c "${c} >> 1")
    endif()
  endforeach()
  list(APPEND table ${c})
endforeach()

file(READ ${EXE} hex HEX)
string(REGEX MATCHALL ".." bytes "${hex}")
set(crc 4294967295)
foreach(byte IN LISTS bytes)
  math(EXPR at "(${crc} ^ 0x${byte}) & 255")
  list(GET table ${at} entry)
  math(EXPR crc "(${crc} >> 8) ^ ${entry}")
endforeach()
math(EXPR crc "${crc} ^ 0xFFFFFFFF" OUTPUT_FORMAT HEXADECIMAL)
string(SUBSTRING "${crc}" 2 -1 digits)
string(TOUPPER "${digits}" digits)
string(LENGTH "${digits}" width)
math(EXPR pad "8 - ${width}")
if(pad GREATER 0)
  string(REPEAT "0" ${pad} zeros)
  string(PREPEND digits "${zeros}")
endif()
file(APPEND ${EXE} "CRC=${digits}")
