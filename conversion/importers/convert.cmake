# The mode-driven converter (KGS here, SEG-D and SEG-Y through the suite's
# tools) and the Bison 2 window of conversion, included from the importers'
# CMakeLists.txt so that they stay apart from the importers' own targets.
set(_convert_dir ${CMAKE_CURRENT_LIST_DIR})
add_library(conversion_convert_core STATIC
  ${_convert_dir}/kgs_file.cpp
)
add_library(korvane::conversion_convert_core ALIAS conversion_convert_core)
target_include_directories(conversion_convert_core PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(conversion_convert_core PUBLIC korvane::shared)

korvane_add_test(conversion_convert_core_test
  SOURCES ${_convert_dir}/kgs_file_test.cpp
  LIBS korvane::conversion_convert_core korvane::test_support)

add_library(conversion_convert_windows STATIC
  ${_convert_dir}/mode_converter_window.cpp
  ${_convert_dir}/bison2_window.cpp
)
set_target_properties(conversion_convert_windows PROPERTIES AUTOMOC ON)
add_library(korvane::conversion_convert_windows ALIAS conversion_convert_windows)
target_link_libraries(conversion_convert_windows PUBLIC
  korvane::conversion_convert_core korvane::conversion_suutil_core
  korvane::conversion_hub_windows korvane::platform Qt6::Widgets)
target_link_libraries(conversion PRIVATE korvane::conversion_convert_windows)

korvane_add_test(conversion_convert_windows_test
  SOURCES ${_convert_dir}/bison2_window_test.cpp ${_convert_dir}/mode_converter_window_test.cpp
  LIBS korvane::conversion_convert_windows korvane::test_support sutools_su_test_files
  QT)
add_dependencies(conversion_convert_windows_test segyread segyclean segywrite segdread)
target_compile_definitions(conversion_convert_windows_test PRIVATE
  KORVANE_BUILD_BIN_DIR="${KORVANE_BIN_DIR}")
