#!/usr/bin/env bash
# Two Debian packages made from the last commit are the same byte for byte: the commit is cloned
# twice into directories of different names and depths, each clone built as a Release build (the
# second under another umask) and packaged with `cpack -G DEB` under umask 022, as
# dpkg-buildpackage packages (CPack gives the members of the .deb archive the umask's modes), and
# the two packages compared. Uncommitted changes are not part of it.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
commit=$(git -C "$source_dir" rev-parse HEAD)
jobs=$(nproc)

fail() {
  echo "reproducible: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# package DIRECTORY UMASK: the package made from a clone of the commit in DIRECTORY, built under
# UMASK.
package() {
  local dir=$1
  mkdir -p "$dir"
  (
    umask "$2"
    git clone --quiet --shared --no-checkout "$source_dir" "$dir/src"
    git -C "$dir/src" checkout --quiet --detach "$commit"
    cmake -S "$dir/src" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release -DTALLYMOOR_TESTS=OFF
    cmake --build "$dir/build" -j "$jobs"
    cd "$dir/build" && umask 022 && cpack -G DEB
  ) > "$dir/build.log" 2>&1 || { cat "$dir/build.log" >&2; fail "the build in $dir failed"; }
  local debs=("$dir"/build/tallymoor_*.deb)
  [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single package in $dir/build"
  echo "${debs[0]}"
}

first=$(package "$work/a" 022)
second=$(package "$work/second/build-b" 002)

if ! cmp -s "$first" "$second"; then
  for deb in "$first" "$second"; do
    echo "== $deb"
    ar tv "$deb"
    echo "control.tar $(dpkg-deb --ctrl-tarfile "$deb" | md5sum)"
    echo "data.tar $(dpkg-deb --fsys-tarfile "$deb" | md5sum)"
    dpkg-deb --fsys-tarfile "$deb" | TZ=UTC0 tar -tv --full-time
    echo "usr/bin/tallymoor $(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/tallymoor | md5sum)"
  done >&2
  fail "the packages of commit $commit differ"
fi
echo "reproducible: ok: two builds of $commit give one package, $(md5sum < "$first" | cut -d' ' -f1)"
