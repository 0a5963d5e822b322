# The DOS distribution (dos/distribution): made from the DOS programs the
# dos.build test built, then checked file by file, and each program run
# from its floppy image in DOSBox against the host build. Skipped without
# zip and mtools, or when the DOS programs could not be built.
add_test(NAME dos.dist COMMAND ${PADCONF_DOS_DIST_COMMAND})
set_tests_properties(dos.dist PROPERTIES SKIP_RETURN_CODE 77 FIXTURES_REQUIRED dos_programs
                     FIXTURES_SETUP dos_distribution TIMEOUT 120 LABELS dosbox)

add_executable(dosbox_floppy_tests dosbox_run.cpp dosbox_fixture.cpp calibration_script.cpp pixel_keys.cpp floppy_test.cpp)
target_link_libraries(dosbox_floppy_tests PRIVATE test_support padconf_core GTest::gtest GTest::gtest_main)
target_compile_definitions(dosbox_floppy_tests PRIVATE PADCONF_DOS_DIR="${dos_dir}" PADCONF_DIST_DIR="${PADCONF_DOS_DIST_DIR}"
  PADCONF_FONT_DIR="${PADCONF_FONT_DIR}" PADCONF_PROGRAM="$<TARGET_FILE:padconf>"
  PORTCONF_PROGRAM="$<TARGET_FILE:portconf>" PADCONF_DIST_PORT_FILE="${PADCONF_DIST_PORT_FILE}"
  PADCONF_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
# The glyph files the pixel session's lines are worked out from.
add_dependencies(dosbox_floppy_tests padconf portconf padconf_font_files)
# dos.dist itself requires dos_programs: these run after both.
gtest_discover_tests(dosbox_floppy_tests DISCOVERY_TIMEOUT 60
                     PROPERTIES FIXTURES_REQUIRED dos_distribution TIMEOUT 180 LABELS dosbox)
