# The DOS distribution (dos/distribution/make_distribution.sh): the DOS
# executables, the glyph files, the serial-port data file (tools/port_file)
# and READ.ME as PADCONF.ZIP and as the 1.44 MB
# floppy image PADCONF.IMG, in dos_dist/ of the host build folder:
#   cmake --build build/release --target dos_dist
# Needs zip and mtools besides the DOS compiler; the plain build does not.
set(PADCONF_DOS_DIST_DIR ${PROJECT_BINARY_DIR}/dos_dist CACHE INTERNAL "Where the DOS distribution is made")
set(PADCONF_DOS_DIST_COMMAND ${CMAKE_CURRENT_LIST_DIR}/make_distribution.sh ${PROJECT_BINARY_DIR}/dos16
    ${PADCONF_FONT_DIR} ${PADCONF_DIST_PORT_FILE} ${CMAKE_CURRENT_LIST_DIR}/READ.ME ${PADCONF_DOS_DIST_DIR}
    CACHE INTERNAL "The command that makes the DOS distribution")
add_custom_target(dos_dist COMMAND ${PADCONF_DOS_DIST_COMMAND} USES_TERMINAL VERBATIM)
add_dependencies(dos_dist dos padconf_font_files dos_port_file)
