# korvane_add_test(<name> SOURCES <files...> LIBS <targets...> [QT] [TIMEOUT <s>])
# Builds one GoogleTest executable and registers it with CTest. QT links the
# hermetic Qt test main (offscreen platform, C locale, temporary settings
# folder); without it the plain core test main is used.
function(korvane_add_test name)
  cmake_parse_arguments(T "QT" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 60)
  endif()
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(T_QT)
    target_link_libraries(${name} PRIVATE ${T_LIBS} korvane::qt_test_main)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} korvane::test_main)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C;KORVANE_BIN_DIR=${KORVANE_BIN_DIR}")
endfunction()
