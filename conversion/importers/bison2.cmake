# The Bison 2 window of conversion (Bison2SU run as an outside converter),
# included from the top-level CMakeLists.txt.
set(_bison2_dir ${CMAKE_CURRENT_LIST_DIR})
add_library(conversion_bison2_windows STATIC
  ${_bison2_dir}/bison2_window.cpp
)
set_target_properties(conversion_bison2_windows PROPERTIES AUTOMOC ON)
add_library(korvane::conversion_bison2_windows ALIAS conversion_bison2_windows)
target_link_libraries(conversion_bison2_windows PUBLIC
  korvane::conversion_suutil_core korvane::conversion_hub_windows korvane::platform Qt6::Widgets)
target_link_libraries(conversion PRIVATE korvane::conversion_bison2_windows)

korvane_add_test(conversion_bison2_windows_test
  SOURCES ${_bison2_dir}/bison2_window_test.cpp
  LIBS korvane::conversion_bison2_windows korvane::test_support sutools_su_test_files
  QT)
