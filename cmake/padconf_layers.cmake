# The portable code's libraries, one per layer, the same for the host build
# and the DOS build. Each layer is a list of folders; every .cpp file in
# them belongs to it, so a new file needs no edit here.
#
#   padconf_driver  driver/          the touch driver's contract: block
#                                    layout, defaults, settings file, commands
#   padconf_pc      pc/              the PC interface and the key names
#   padconf_base    device/ console/ the device routines and the console,
#                                    below both programs
#   padconf_core    panel/ calibration/ menu_screen/ dialog/ errors/
#                   state/ graphics/ the control panel
#   portconf_core   portsetup/       the serial-port setup
#
# No heap, exceptions, RTTI or iostream in any of them: they build for DOS.
set(PADCONF_LAYERS padconf_driver padconf_pc padconf_base padconf_core portconf_core)
set(PADCONF_LAYER_padconf_driver driver)
set(PADCONF_LAYER_padconf_pc pc)
set(PADCONF_LAYER_padconf_base device console)
set(PADCONF_LAYER_padconf_core panel calibration graphics errors dialog state menu_screen)
set(PADCONF_LAYER_portconf_core portsetup)
# The layers each one builds on.
set(PADCONF_LAYER_USES_padconf_base padconf_pc)
set(PADCONF_LAYER_USES_padconf_core padconf_base padconf_driver)
set(PADCONF_LAYER_USES_portconf_core padconf_base padconf_driver)

# The .cpp files of the given folders of the source tree.
function(padconf_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# A library of the given folders; an interface library while they are empty.
function(padconf_library name)
  padconf_sources(sources ${ARGN})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# Defines the libraries of PADCONF_LAYERS. `options` go to the compiler for
# the sources of every layer.
function(padconf_layer_libraries)
  cmake_parse_arguments(arg "" "" "OPTIONS" ${ARGN})
  foreach(layer IN LISTS PADCONF_LAYERS)
    padconf_library(${layer} ${PADCONF_LAYER_${layer}})
    get_target_property(kind ${layer} TYPE)
    if(kind STREQUAL "STATIC_LIBRARY")
      target_compile_options(${layer} PRIVATE ${arg_OPTIONS})
      if(PADCONF_LAYER_USES_${layer})
        target_link_libraries(${layer} PUBLIC ${PADCONF_LAYER_USES_${layer}})
      endif()
    elseif(PADCONF_LAYER_USES_${layer})
      target_link_libraries(${layer} INTERFACE ${PADCONF_LAYER_USES_${layer}})
    endif()
  endforeach()
endfunction()

# The direction of includes, folder by folder: each folder names the folders
# right below it, and its files may include from those and from everything
# they build on in turn, never from a folder above or beside. The `layers`
# test (cmake/check_layers.cmake) reads every source's #include lines and
# fails on one that crosses this table. A new folder needs a line here.
#
#   tools, tests, bench, fuzz     everything they exercise
#   host/app                      the launcher: programs, frontends
#   host/ui                       terminal, window, headless frontends
#   host/touch                    the simulated driver and panel
#   host/base                     code page 437, PNG files, output files
#   host/pc                       the emulated PC; its folders by job (video/,
#                                 bios/, dos/, machine/) are one layer, as the
#                                 machine wires them together both ways
#   dos                           the DOS programs' start-up and hand-over
#   panel                         the menu and its pages
#   calibration                   the calibration screens
#   menu_screen                   the main screen and its entries' value texts
#   dialog                        the dialog framework
#   errors                        the error handler
#   state                         the State, the program context, the routine chain
#   portsetup                     the serial-port setup
#   graphics  device              the video modes and drawing; the device routines
#   console                       the text console and its forms
#   pc  driver                    the PC interface; the touch driver's contract
set(PADCONF_FOLDERS driver pc console device graphics state errors dialog menu_screen calibration panel portsetup dos
    host/pc host/base host/touch host/ui host/app tools tests bench fuzz)
set(PADCONF_BELOW_driver "")
set(PADCONF_BELOW_pc "")
set(PADCONF_BELOW_console pc)
set(PADCONF_BELOW_device console)
set(PADCONF_BELOW_graphics pc)
set(PADCONF_BELOW_state console graphics driver)
set(PADCONF_BELOW_errors state device)
set(PADCONF_BELOW_dialog errors)
set(PADCONF_BELOW_menu_screen dialog)
set(PADCONF_BELOW_calibration menu_screen)
set(PADCONF_BELOW_panel calibration)
set(PADCONF_BELOW_portsetup device driver)
set(PADCONF_BELOW_dos panel portsetup)
set(PADCONF_BELOW_host/pc pc)
set(PADCONF_BELOW_host/base host/pc)
set(PADCONF_BELOW_host/touch host/pc driver)
set(PADCONF_BELOW_host/ui host/base driver)
set(PADCONF_BELOW_host/app host/ui host/touch panel portsetup)
set(PADCONF_BELOW_tools host/app)
set(PADCONF_BELOW_tests tools dos)
set(PADCONF_BELOW_bench tools)
set(PADCONF_BELOW_fuzz tools)
# Includes allowed to run against the table, "FILE -> INCLUDED" each, with
# its reason in a comment; the test fails on any other crossing, and on one
# of these once it is gone (so the line goes with it). None today.
set(PADCONF_LAYER_EXCEPTIONS "")
