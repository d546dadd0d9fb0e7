# The pure side of the program and its operating-system edge, kept apart as a fact of the build.
#
# Three kinds of target:
# - a terminal part (tallymoor_terminal_part, a library marked TERMINAL) drives the terminal or
#   child processes, and only such parts and what links them may;
# - a target kept apart (tallymoor_keep_apart: an EDGE library, the tests and fuzz targets that
#   need no terminal) may not link a terminal part, ncurses or libutil, directly or through any
#   library it links; and no project file it compiles, nor any project header those include, may
#   include a terminal, terminfo or pseudo-terminal header;
# - a pure target (tallymoor_keep_pure) is kept apart, and moreover neither a file it compiles
#   nor a project header of a pure library's folder that those include may include an operating
#   system header or read the environment (getenv). A header of an edge library's folder is that
#   edge's interface: a pure target that includes it is held to the terminal's rule there only.
# A breach stops the configuration with the chain or the file that leads to it.

set(tallymoor_edge_link_items "PkgConfig::NCURSES;util;ncurses;ncursesw;tinfo")
set(tallymoor_edge_headers "termios.h;term.h;curses.h;ncurses.h;pty.h;sys/ioctl.h")
# Besides every header of sys/.
set(tallymoor_system_headers "unistd.h;fcntl.h;poll.h;signal.h;csignal")

function(tallymoor_terminal_part)
  set_property(GLOBAL APPEND PROPERTY TALLYMOOR_TERMINAL_PARTS ${ARGN})
endfunction()

function(tallymoor_keep_apart)
  set_property(GLOBAL APPEND PROPERTY TALLYMOOR_APART ${ARGN})
endfunction()

function(tallymoor_keep_pure)
  tallymoor_keep_apart(${ARGN})
  set_property(GLOBAL APPEND PROPERTY TALLYMOOR_PURE ${ARGN})
endfunction()

# The libraries `target` links, as written (generator expressions of link-only items unwrapped).
function(_tallymoor_links_of target out)
  set(items "")
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(linked ${target} ${property})
    if(linked)
      list(APPEND items ${linked})
    endif()
  endforeach()
  list(TRANSFORM items REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1")
  list(REMOVE_DUPLICATES items)
  set(${out} ${items} PARENT_SCOPE)
endfunction()

# Stops when `target` reaches a terminal library; `chain` names the way there.
function(_tallymoor_check_links target chain terminal_parts)
  _tallymoor_links_of(${target} linked)
  foreach(item ${linked})
    set(way "${chain} -> ${item}")
    if(item IN_LIST terminal_parts OR item IN_LIST tallymoor_edge_link_items)
      message(FATAL_ERROR "kept apart from the edge, but links it: ${way}")
    endif()
    if(TARGET ${item})
      _tallymoor_check_links(${item} "${way}" "${terminal_parts}")
    endif()
  endforeach()
endfunction()

# The project file that `#include "name"` in `including` stands for, or nothing.
function(_tallymoor_resolve name including out)
  get_filename_component(dir ${including} DIRECTORY)
  foreach(base ${dir} ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    if(EXISTS ${base}/${name})
      get_filename_component(path ${base}/${name} ABSOLUTE)
      set(${out} ${path} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Stops when `file`, compiled for `target`, includes an operating-system header or reads the
# environment.
function(_tallymoor_check_system target file)
  file(STRINGS ${file} lines REGEX "getenv|#[ \t]*include[ \t]*<")
  foreach(line ${lines})
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
      set(name ${CMAKE_MATCH_1})
      if(name IN_LIST tallymoor_system_headers OR name MATCHES "^sys/")
        message(FATAL_ERROR "pure, but ${target} compiles ${file}, which includes <${name}>")
      endif()
    elseif(line MATCHES "(^|[^A-Za-z0-9_])(secure_)?getenv[ \t]*\\(")
      message(FATAL_ERROR "pure, but ${target} compiles ${file}, which reads the environment")
    endif()
  endforeach()
endfunction()

# Stops when a source of `target`, or a project header it reaches, includes an edge header; for
# a pure target, also when one of its sources or a header it reaches in `pure_dirs` is not pure.
function(_tallymoor_check_includes target pure pure_dirs)
  get_target_property(sources ${target} SOURCES)
  if(NOT sources)
    return()
  endif()
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(queue "")
  foreach(source ${sources})
    if(NOT IS_ABSOLUTE ${source})
      set(source ${source_dir}/${source})
    endif()
    list(APPEND queue ${source})
  endforeach()
  set(compiled ${queue})
  set(seen "")
  while(queue)
    list(POP_FRONT queue file)
    if(file IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${file})
    get_filename_component(dir ${file} DIRECTORY)
    if(pure AND (file IN_LIST compiled OR dir IN_LIST pure_dirs))
      _tallymoor_check_system(${target} ${file})
    endif()
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" name "${line}")
      if(name IN_LIST tallymoor_edge_headers)
        message(FATAL_ERROR
                "kept apart from the edge, but ${target} compiles ${file}, which includes <${name}>")
      endif()
      if(line MATCHES "\"")
        _tallymoor_resolve(${name} ${file} path)
        if(path)
          list(APPEND queue ${path})
        endif()
      endif()
    endforeach()
  endwhile()
endfunction()

function(tallymoor_check_apart)
  get_property(apart GLOBAL PROPERTY TALLYMOOR_APART)
  get_property(pure_targets GLOBAL PROPERTY TALLYMOOR_PURE)
  get_property(terminal_parts GLOBAL PROPERTY TALLYMOOR_TERMINAL_PARTS)
  # The folders of the pure libraries' sources, whose headers are pure too.
  set(pure_dirs "")
  foreach(target ${pure_targets})
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source ${sources})
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
      get_filename_component(dir ${path} DIRECTORY)
      list(APPEND pure_dirs ${dir})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES pure_dirs)
  foreach(target ${apart})
    _tallymoor_check_links(${target} ${target} "${terminal_parts}")
    if(target IN_LIST pure_targets)
      _tallymoor_check_includes(${target} TRUE "${pure_dirs}")
    else()
      _tallymoor_check_includes(${target} FALSE "")
    endif()
  endforeach()
endfunction()
