# Installation and the Debian package.
#
#   cmake --install build/release --prefix DIR
#       DIR/bin/padconf, portconf, padconf-settings, padconf-accuracy
#       DIR/lib/padconf/padconf-window.so the window frontend, found by the
#                                         programs from bin/../lib/padconf
#       DIR/share/padconf/QMV_FONT.*      the glyph files (tools/font_files), found
#                                         by the programs from bin/../share/padconf
#       DIR/share/man/man1/*.1.gz         the manual pages (man/)
#   cpack -G DEB --config build/release/CPackConfig.cmake
#       padconf_VERSION_ARCH.deb, installing under /usr, and
#       padconf-window_VERSION_ARCH.deb, the window module alone
include(GNUInstallDirs)

install(TARGETS padconf portconf RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS padconf_window LIBRARY DESTINATION lib/padconf COMPONENT window)

# Manual pages, compressed as Debian keeps them (gzip -n: the same bytes
# at every build).
find_program(PADCONF_GZIP gzip REQUIRED)
set(man_pages padconf.1 portconf.1 padconf-settings.1 padconf-accuracy.1)
set(man_outputs)
foreach(page IN LISTS man_pages)
  # The version in each page's title line is the project's.
  set(source ${PROJECT_BINARY_DIR}/man/${page})
  configure_file(${PROJECT_SOURCE_DIR}/man/${page} ${source} @ONLY)
  set(output ${PROJECT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${PADCONF_GZIP} -9 -n -c ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing the manual page ${page}")
  list(APPEND man_outputs ${output})
endforeach()
add_custom_target(padconf_man_pages ALL DEPENDS ${man_outputs})
install(FILES ${man_outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian packages: what cmake --install puts in place, under /usr. Their
# library dependencies come from dpkg-shlibdeps, so that they ask for the
# versions of libc, libstdc++, libpng and SDL the files were linked against.
# The window module is a package of its own that padconf recommends: apt
# brings it along by default, and a server or a serial console's install
# (--no-install-recommends) goes without SDL and what SDL pulls in.
# libevdev and libevemu, opened at run time for a real touch screen alone
# (host/touch/input_libraries.h), are not seen by dpkg-shlibdeps: padconf
# recommends their packages by name.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME padconf)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Control panel and serial-port setup of a touch-screen controller")
set(CPACK_PACKAGE_DESCRIPTION
    "The DOS configuration software of a touch-screen controller, run over an emulated PC: padconf, the control panel of the resident touch driver; portconf, the serial-port setup; padconf-settings, which shows, changes and compares their files.")
set(CPACK_PACKAGE_CONTACT "PADCONF developers <padconf@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs window)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME padconf)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_RECOMMENDS "padconf-window, libevdev2, libevemu3")
set(CPACK_COMPONENT_PROGRAMS_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME padconf-window)
# (CPack puts the one summary line above each package's own description.)
set(CPACK_DEBIAN_WINDOW_DESCRIPTION
    "The window frontend of padconf and portconf: the emulated PC in a window of its own (--display window), the mouse as a finger on the panel, the speaker heard. Terminal and headless runs do without it.")
set(CPACK_COMPONENT_WINDOW_DEPENDS programs)  # the same version of padconf
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
include(CPack)

if(PADCONF_TESTS)
  # The settings tool's tests, here rather than in tests/CMakeLists.txt so
  # that they come after it and join CTest (enable_testing, test_support).
  find_package(GTest REQUIRED)  # its targets are the tests folder's own
  include(GoogleTest)
  file(GLOB settings_tool_test_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/settings_tool/*.cpp)
  add_executable(settings_tool_tests ${settings_tool_test_sources})
  target_link_libraries(settings_tool_tests PRIVATE settings_tool_core accuracy_core host_touch test_support
    GTest::gtest GTest::gtest_main)
  target_compile_options(settings_tool_tests PRIVATE
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict -Wno-array-bounds -Wno-stringop-overread>)
  target_compile_definitions(settings_tool_tests PRIVATE PADCONF_VERSION="${PROJECT_VERSION}"
    SETTINGS_PROGRAM="$<TARGET_FILE:padconf-settings>")
  add_dependencies(settings_tool_tests padconf-settings)  # run as a user runs it, where a call could block
  gtest_discover_tests(settings_tool_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)

  # Installation into a scratch prefix, and the Debian package unpacked into a
  # scratch root, each running the programs and the tool from there.
  add_test(NAME install.prefix
           COMMAND ${PROJECT_SOURCE_DIR}/tests/install/install_prefix_test.sh ${PROJECT_BINARY_DIR})
  add_test(NAME install.deb
           COMMAND ${PROJECT_SOURCE_DIR}/tests/install/deb_package_test.sh ${PROJECT_BINARY_DIR} ${CMAKE_CPACK_COMMAND})
  # One at a time: both install the same build, which keeps its install manifest.
  set_tests_properties(install.prefix install.deb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300
                       RESOURCE_LOCK padconf_build_install LABELS install)
endif()
