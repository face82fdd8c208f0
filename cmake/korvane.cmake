# korvane_add_test(<name> SOURCES <files...> LIBS <targets...> [QT | SCREENS] [TIMEOUT <s>])
# Builds one GoogleTest executable and registers it with CTest. QT links the
# hermetic Qt test main (offscreen platform, C locale, temporary settings
# folder); SCREENS the same main on the two screens of
# platform/test_screens.h; without either the plain core test main is used, the test is labelled
# "core" and joins the target core_tests, which the sanitizer build of
# `make test` builds and runs without building any window.
function(korvane_add_test name)
  cmake_parse_arguments(T "QT;SCREENS" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 60)
  endif()
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  if(T_SCREENS)
    target_link_libraries(${name} PRIVATE ${T_LIBS} korvane::qt_screens_test_main)
    set_tests_properties(${name} PROPERTIES LABELS windows)
  elseif(T_QT)
    target_link_libraries(${name} PRIVATE ${T_LIBS} korvane::qt_test_main)
    set_tests_properties(${name} PROPERTIES LABELS windows)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} korvane::test_main)
    set_tests_properties(${name} PROPERTIES LABELS core)
    set_property(GLOBAL APPEND PROPERTY KORVANE_CORE_TESTS ${name})
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C;KORVANE_BIN_DIR=${KORVANE_BIN_DIR}")
endfunction()

# core_tests: every test executable labelled "core", made once the whole tree
# is configured so that folders added later are counted too.
function(korvane_add_core_tests_target)
  get_property(tests GLOBAL PROPERTY KORVANE_CORE_TESTS)
  add_custom_target(core_tests)
  if(tests)
    add_dependencies(core_tests ${tests})
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL korvane_add_core_tests_target)

# The installed suite keeps the build's program folder whole in one folder,
# KORVANE_INSTALL_PROGRAM_DIR (lib/korvane under the prefix), so that the
# programs, the tools, the manuals and the level files find each other there
# as they do in build/<preset>/bin; the programs a user starts get a relative
# link in bin/ (cmake/DESIGN.md).
include(GNUInstallDirs)
set(KORVANE_INSTALL_PROGRAM_DIR lib/korvane)
set(KORVANE_INSTALL_LINK_DIR ${CMAKE_BINARY_DIR}/install-links)

# korvane_install_program(<target> [LINK]): installs the executable into the
# program folder; LINK adds bin/<target>, a link to it, for a program a user
# starts by name.
function(korvane_install_program target)
  cmake_parse_arguments(I "LINK" "" "" ${ARGN})
  install(TARGETS ${target} RUNTIME DESTINATION ${KORVANE_INSTALL_PROGRAM_DIR})
  if(I_LINK)
    file(RELATIVE_PATH to_program ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
      ${CMAKE_INSTALL_PREFIX}/${KORVANE_INSTALL_PROGRAM_DIR}/${target})
    file(MAKE_DIRECTORY ${KORVANE_INSTALL_LINK_DIR})
    file(CREATE_LINK ${to_program} ${KORVANE_INSTALL_LINK_DIR}/${target} SYMBOLIC)
    install(FILES ${KORVANE_INSTALL_LINK_DIR}/${target} DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endfunction()

# korvane_install_program_files(<files...>): files the build copies into the
# program folder (a level file, a template), installed beside the programs.
function(korvane_install_program_files)
  install(FILES ${ARGN} DESTINATION ${KORVANE_INSTALL_PROGRAM_DIR})
endfunction()
