#!/usr/bin/env bash
# The build's check that pure libraries stay apart from the operating system and the terminal
# (cmake/keep_apart.cmake), on small projects made for each case: each configures, or stops
# naming the breach.
#
# Usage: keep_apart.sh PATH_TO_KEEP_APART_CMAKE
set -euo pipefail

readonly check=$(realpath "${1:?usage: keep_apart.sh PATH_TO_KEEP_APART_CMAKE}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A project in the folder $1 of a pure library `pure` that links an edge library `edge`, and the
# terminal part `term` too when $5 is "links-term": pure.cpp, pure/helper.h and edge/edge.h hold
# $2, $3 and $4.
make_project() {
  local dir=$1 pure_source=$2 helper=$3 edge_header=$4 links=$5
  mkdir -p "$dir/pure" "$dir/edge" "$dir/term"
  printf '%s\n' "$pure_source" >"$dir/pure/pure.cpp"
  printf '%s\n' "$helper" >"$dir/pure/helper.h"
  printf '%s\n' "$edge_header" >"$dir/edge/edge.h"
  printf '#include <unistd.h>\n#include "edge/edge.h"\nint edge_part() { return 0; }\n' >"$dir/edge/edge.cpp"
  printf '#include <termios.h>\nint term_part() { return 0; }\n' >"$dir/term/term.cpp"
  cat >"$dir/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(fixture LANGUAGES CXX)
include($check)
add_library(term STATIC term/term.cpp)
tallymoor_terminal_part(term)
add_library(edge STATIC edge/edge.cpp)
target_include_directories(edge PUBLIC \${PROJECT_SOURCE_DIR})
tallymoor_keep_apart(edge)
add_library(pure STATIC pure/pure.cpp)
target_link_libraries(pure PUBLIC edge $([[ $links == links-term ]] && echo term))
tallymoor_keep_pure(pure)
tallymoor_check_apart()
CMAKE
}

# Case: a name, what the configuration must say (empty: it must configure), then the files.
expect() {
  local name=$1 said=$2
  shift 2
  local dir=$work/${name// /_}
  make_project "$dir" "$@"
  local out
  if out=$(cmake -S "$dir" -B "$dir/build" 2>&1); then
    if [[ -n $said ]]; then
      echo "keep_apart: $name: configured, but should stop with: $said" >&2
      failures=$((failures + 1))
    fi
  elif [[ -z $said ]]; then
    echo "keep_apart: $name: stopped, but should configure:" >&2
    echo "$out" >&2
    failures=$((failures + 1))
  elif ! tr -s ' \n' ' ' <<<"$out" | grep -qF "$said"; then
    echo "keep_apart: $name: stopped without saying: $said" >&2
    echo "$out" >&2
    failures=$((failures + 1))
  fi
}

readonly plain='#include "pure/helper.h"
#include "edge/edge.h"
#include <cstdlib>
int pure_part() { return std::abs(-1); }'

expect "standard headers only" "" "$plain" '#pragma once' '#pragma once' none
expect "unistd.h in a source" "pure.cpp, which includes <unistd.h>" \
  '#include <unistd.h>' '#pragma once' '#pragma once' none
expect "a sys header in a source" "pure.cpp, which includes <sys/stat.h>" \
  '#include <sys/stat.h>' '#pragma once' '#pragma once' none
expect "csignal in a source" "pure.cpp, which includes <csignal>" \
  '#include <csignal>' '#pragma once' '#pragma once' none
expect "getenv in a source" "pure.cpp, which reads the environment" \
  '#include <cstdlib>
const char* home() { return std::getenv("HOME"); }' '#pragma once' '#pragma once' none
expect "poll.h in a pure header" "helper.h, which includes <poll.h>" \
  "$plain" '#include <poll.h>' '#pragma once' none
expect "fcntl.h in an edge header" "" \
  "$plain" '#pragma once' '#include <fcntl.h>' none
expect "termios.h in an edge header" "edge.h, which includes <termios.h>" \
  "$plain" '#pragma once' '#include <termios.h>' none
expect "a terminal part linked" "links it: pure -> term" \
  "$plain" '#pragma once' '#pragma once' links-term

if ((failures > 0)); then
  echo "keep_apart: $failures case(s) failed" >&2
  exit 1
fi
echo "keep_apart: every case as expected"
