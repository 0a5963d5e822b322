# What the programs load as they start, kept to what a run needs.
#
# The window frontend is a module of its own, padconf-window.so, which the
# programs open only for --display window (host/ui/window_module.h): SDL and
# the many libraries it loads in turn stay out of every other run.
#
#   host_window     the frontend's SDL sources, apart from host_ui; the
#                   module and the tests that drive a window directly link it
#   padconf_window  padconf-window.so, beside the programs in the build tree,
#                   in lib/padconf of an installation
set(window_sources ${PROJECT_SOURCE_DIR}/host/ui/window_frontend.cpp ${PROJECT_SOURCE_DIR}/host/ui/window_keys.cpp)
set(window_entry ${PROJECT_SOURCE_DIR}/host/ui/window_module_entry.cpp)
get_target_property(ui_sources host_ui SOURCES)
list(REMOVE_ITEM ui_sources ${window_sources} ${window_entry})
set_property(TARGET host_ui PROPERTY SOURCES ${ui_sources})
# What a module must say it was built as to be taken.
target_compile_definitions(host_ui PRIVATE PADCONF_WINDOW_BUILD="${PROJECT_VERSION}")
target_link_libraries(host_ui PUBLIC ${CMAKE_DL_LIBS})

find_package(SDL2 REQUIRED)
add_library(host_window STATIC ${window_sources})
target_link_libraries(host_window PUBLIC host_ui SDL2::SDL2)

add_library(padconf_window MODULE ${window_entry})
set_target_properties(padconf_window PROPERTIES OUTPUT_NAME padconf-window PREFIX "" SUFFIX ".so"
                      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_compile_definitions(padconf_window PRIVATE PADCONF_WINDOW_BUILD="${PROJECT_VERSION}")
target_link_libraries(padconf_window PRIVATE host_window)
# Only the entry point is exported: the module's own copies of the host
# code it links stay its own, and its symbol table small to load.
target_link_options(padconf_window PRIVATE -Wl,--exclude-libs,ALL -Wl,--as-needed)
if(NOT PADCONF_SANITIZE)  # the sanitizers' runtime is the program's
  target_link_options(padconf_window PRIVATE -Wl,--no-undefined)
endif()
# Whatever builds a program builds the module it may open.
add_dependencies(padconf padconf_window)
add_dependencies(portconf padconf_window)

# The C++ runtime linked into the programs: binding the shared one's symbols
# is most of a start's work (about 0.4 ms of the 0.9 ms a `--version` takes
# beyond /bin/true's). The window module keeps the shared runtime, so no
# exception crosses between the two (WindowModule::open).
option(PADCONF_STATIC_CXX_RUNTIME "Link the C++ runtime into padconf and portconf" ON)
if(PADCONF_STATIC_CXX_RUNTIME AND NOT PADCONF_SANITIZE)  # the sanitizers replace parts of it
  target_link_options(padconf PRIVATE -static-libstdc++ -static-libgcc)
  target_link_options(portconf PRIVATE -static-libstdc++ -static-libgcc)
endif()
