# Runs check_program_includes.cmake on small repositories, one per case, and
# checks that it passes the clean one and names each fault.
#
#   cmake -DWORK=<scratch folder> -P cmake/check_program_includes_test.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT WORK)
  message(FATAL_ERROR "check_program_includes_test: WORK (a scratch folder) is not set")
endif()
set(check "${CMAKE_CURRENT_LIST_DIR}/check_program_includes.cmake")

set(map_head "# Map\n\n## Layers\n\n- A window never includes another window's class.\n")
set(map_tail "\n## Later\n\n- `tablejoin` takes `crossview/scales` (not a shared-cores item).\n")
set(sheetout_item
  "  - `sheetout` reads projects, settings\; GRM files [with kv16's core]:\n    `kv16/project/project_file`.\n")

# make_repository(<case> <items> <file> <text> ...): a repository with the map's
# shared-cores bullet holding <items>, the project header every case uses, and
# the files given as pairs of path and text.
function(make_repository name items)
  set(root "${WORK}/${name}")
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/ARCHITECTURE.md"
    "${map_head}- Shared cores one program takes from another, and only these:\n  no window.\n${items}${map_tail}")
  file(WRITE "${root}/kv16/project/project_file.h" "#pragma once\n#include <string>\n")
  file(WRITE "${root}/kv16/shell/frame.h" "#pragma once\n#include <QWidget>\nclass F { Q_OBJECT };\n")
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs path text)
    file(WRITE "${root}/${path}" "${text}")
  endwhile()
endfunction()

set(failures "")
# expect(<case> <pattern>): the check fails on <case> with a message matching
# <pattern>, or passes when the pattern is "".
function(expect name pattern)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK}/${name} -P ${check}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n]+" " " said "${out}${err}")
  if(pattern STREQUAL "")
    if(NOT rc EQUAL 0)
      set(failures "${failures}\n  ${name}: failed on a clean repository: ${said}" PARENT_SCOPE)
    endif()
  elseif(rc EQUAL 0 OR NOT said MATCHES "${pattern}")
    set(failures "${failures}\n  ${name}: expected a failure saying \"${pattern}\", got ${rc}: ${said}"
      PARENT_SCOPE)
  endif()
endfunction()

set(reader "#include \"kv16/project/project_file.h\"\n#include \"sheetout/labels.h\"\n#include \"x.moc\"\n")

make_repository(clean "${sheetout_item}" sheetout/reader.cpp "${reader}"
  recordtools/seg2/seg2_file.h "#include \"shared/su_file.h\"\n"
  recordtools/picker/film.cpp "#include \"recordtools/seg2/seg2_file.h\"\n")
expect(clean "")

make_repository(unlisted "${sheetout_item}" sheetout/reader.cpp
  "${reader}#include \"kv16/project/settings_file.h\"\n")
expect(unlisted "sheetout/reader.cpp includes kv16/project/settings_file.h, which ARCHITECTURE.md does not list")

make_repository(window "${sheetout_item}" sheetout/reader.cpp "${reader}#include <kv16/shell/frame.h>\n")
expect(window "includes kv16/shell/frame.h, which ARCHITECTURE.md does not list")

make_repository(listed_window "${sheetout_item}  - `traceout` draws with `kv16/shell/frame`.\n"
  sheetout/reader.cpp "${reader}" traceout/draw.cpp "#include \"kv16/shell/frame.h\"\n")
expect(listed_window "the shared core `kv16/shell/frame` is a window")

make_repository(unused "${sheetout_item}" sheetout/reader.cpp "#include \"sheetout/labels.h\"\n")
expect(unused "ARCHITECTURE.md says `sheetout` takes `kv16/project/project_file`, but no include")

make_repository(missing "${sheetout_item}  - `traceout` reads `kv16/project/gone`.\n"
  sheetout/reader.cpp "${reader}")
expect(missing "the shared core `kv16/project/gone` does not exist")

make_repository(each_other
  "${sheetout_item}  - `kv16` reads pages with `sheetout/pages`.\n"
  sheetout/reader.cpp "${reader}" sheetout/pages.h "#pragma once\n"
  kv16/shell/print.cpp "#include \"sheetout/pages.h\"\n")
expect(each_other "`kv16` and `sheetout` include each other")

make_repository(library "${sheetout_item}" sheetout/reader.cpp "${reader}"
  recordtools/seg2/seg2_file.cpp "#include \"recordtools/picker/film.h\"\n")
expect(library "recordtools/seg2/seg2_file.cpp includes recordtools/picker/film.h: a library includes a program")

make_repository(not_a_program "${sheetout_item}  - `shared` reads `kv16/project/project_file`.\n"
  sheetout/reader.cpp "${reader}")
expect(not_a_program "a shared-cores item starts with `shared`, not a program")

make_repository(no_items "" sheetout/reader.cpp "${reader}")
expect(no_items "ARCHITECTURE.md has no sub-items")

file(REMOVE_RECURSE "${WORK}")
if(failures)
  message(FATAL_ERROR "check_program_includes:${failures}")
endif()
