# Checks that no program includes another program's folder except through the
# shared cores ARCHITECTURE.md lists under "Shared cores one program takes
# from another": each sub-item there starts with the program that takes the
# cores (`sheetout`) and names them as modules (`kv16/project/project_file`
# for project_file.h); a module of the taker's own folders may be named too,
# as the user of the cores. The check fails on
# - an include of another program's folder that no sub-item of its program
#   names,
# - a listed module that no include of that program uses, or that is missing,
# - a listed module that is a window (a Qt object, a widget header included,
#   a name ending in _window),
# - two programs that include each other.
# recordtools/seg2, the record tools' SEG-2 reader, is a library below the
# programs: its own includes are checked, and any program may include it.
#
#   cmake -DROOT=<repository> -P cmake/check_program_includes.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT ROOT)
  message(FATAL_ERROR "check_program_includes: ROOT (the repository) is not set")
endif()

# The programs and their folders (ARCHITECTURE.md, "Programs and folders").
set(programs kv16 conversion picker fieldconv freqview sheetout traceout crossview meshmaker
  tablejoin)
set(folders_kv16 kv16)
set(folders_conversion conversion)
set(folders_picker recordtools/picker)
set(folders_fieldconv recordtools/fieldconv)
set(folders_freqview recordtools/freqview)
foreach(program sheetout traceout crossview meshmaker tablejoin)
  set(folders_${program} ${program})
endforeach()
set(libraries recordtools/seg2)

# owner_of(<out> <path>): the program whose folder holds a repository path,
# or "" for a path of no program.
function(owner_of out path)
  foreach(program IN LISTS programs)
    foreach(folder IN LISTS folders_${program})
      string(LENGTH "${folder}/" length)
      string(SUBSTRING "${path}" 0 ${length} head)
      if(head STREQUAL "${folder}/")
        set(${out} ${program} PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(problems "")

# The allowed list: the sub-items of the map's shared-cores bullet. The map's
# lines become a list (a ";" of the text would otherwise split a line, and an
# unmatched bracket join lines).
file(READ "${ROOT}/ARCHITECTURE.md" map)
string(REGEX REPLACE "[][;\\]" "," map "${map}")
string(REPLACE "\n" ";" map_lines "${map}")
set(in_bullet FALSE)
set(items "")
set(item "")
foreach(line IN LISTS map_lines)
  if(line MATCHES "^- Shared cores one program takes from another")
    set(in_bullet TRUE)
    continue()
  endif()
  if(NOT in_bullet)
    continue()
  endif()
  if(line MATCHES "^  - ")
    if(item)
      list(APPEND items "${item}")
    endif()
    string(REGEX REPLACE "^  - " "" item "${line}")
  elseif(line MATCHES "^    " AND item)
    string(APPEND item " ${line}")
  elseif(line MATCHES "^  [^ -]" AND NOT item)
    continue()
  else()
    break()
  endif()
endforeach()
if(item)
  list(APPEND items "${item}")
endif()
if(NOT items)
  message(FATAL_ERROR
    "ARCHITECTURE.md has no sub-items under \"- Shared cores one program takes from another\"")
endif()

set(allowed "")
foreach(entry IN LISTS items)
  string(REGEX MATCHALL "`[^`]+`" quoted "${entry}")
  list(POP_FRONT quoted first)
  string(REGEX REPLACE "`" "" taker "${first}")
  if(NOT taker IN_LIST programs)
    list(APPEND problems "a shared-cores item starts with `${taker}`, not a program: ${entry}")
    continue()
  endif()
  set(named FALSE)
  foreach(word IN LISTS quoted)
    string(REGEX REPLACE "`" "" module "${word}")
    if(NOT module MATCHES "/")
      continue()
    endif()
    set(named TRUE)
    owner_of(giver "${module}")
    if(giver STREQUAL taker)
      continue()  # the taker's own module that uses the cores
    elseif(giver STREQUAL "")
      list(APPEND problems "`${module}` in the item of `${taker}` is no program's")
      continue()
    endif()
    list(APPEND allowed "${taker}>${module}")
  endforeach()
  if(NOT named)
    list(APPEND problems "the shared-cores item of `${taker}` names no module: ${entry}")
  endif()
endforeach()
list(REMOVE_DUPLICATES allowed)

# A listed module is a core: it exists, and it is no window.
foreach(pair IN LISTS allowed)
  string(REGEX REPLACE "^[^>]*>" "" module "${pair}")
  set(header "")
  foreach(candidate "${module}" "${module}.h" "${module}.hpp")
    if(NOT IS_DIRECTORY "${ROOT}/${candidate}" AND EXISTS "${ROOT}/${candidate}")
      set(header "${candidate}")
      break()
    endif()
  endforeach()
  if(NOT header)
    list(APPEND problems "the shared core `${module}` does not exist")
    continue()
  endif()
  file(READ "${ROOT}/${header}" text)
  if(module MATCHES "_window$" OR text MATCHES "Q_OBJECT"
     OR text MATCHES "#include <Q(Widget|Dialog|MainWindow)>")
    list(APPEND problems "the shared core `${module}` is a window")
  endif()
endforeach()

# Every include of the programs' folders and the libraries below them.
set(used "")
set(program_links "")
foreach(taker IN LISTS programs ITEMS library)
  if(taker STREQUAL "library")
    set(roots ${libraries})
  else()
    set(roots ${folders_${taker}})
  endif()
  foreach(root IN LISTS roots)
    file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${root}/*.h" "${ROOT}/${root}/*.hpp"
      "${ROOT}/${root}/*.cpp")
    foreach(source IN LISTS sources)
      if(taker STREQUAL "library")
        set(from "")
      else()
        set(from ${taker})
      endif()
      file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" path
          "${line}")
        owner_of(giver "${path}")
        if(giver STREQUAL "" OR giver STREQUAL from)
          continue()
        endif()
        if(from STREQUAL "")
          list(APPEND problems "${source} includes ${path}: a library includes a program")
          continue()
        endif()
        string(REGEX REPLACE "\\.(h|hpp|cpp)$" "" module "${path}")
        if(NOT "${from}>${module}" IN_LIST allowed)
          string(CONCAT problem "${source} includes ${path}, which ARCHITECTURE.md does not "
            "list among the shared cores `${from}` takes from `${giver}`")
          list(APPEND problems "${problem}")
          continue()
        endif()
        list(APPEND used "${from}>${module}")
        list(APPEND program_links "${from}>${giver}")
      endforeach()
    endforeach()
  endforeach()
endforeach()

foreach(pair IN LISTS allowed)
  if(NOT pair IN_LIST used)
    string(REPLACE ">" "` takes `" text "${pair}")
    list(APPEND problems "ARCHITECTURE.md says `${text}`, but no include of it is left")
  endif()
endforeach()

list(REMOVE_DUPLICATES program_links)
foreach(link IN LISTS program_links)
  string(REGEX MATCH "^[^>]*" taker "${link}")
  string(REGEX REPLACE "^[^>]*>" "" giver "${link}")
  if("${giver}>${taker}" IN_LIST program_links AND taker STRLESS giver)
    list(APPEND problems "`${taker}` and `${giver}` include each other")
  endif()
endforeach()

if(problems)
  list(REMOVE_DUPLICATES problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Programs include other programs' folders:\n  ${text}")
endif()
