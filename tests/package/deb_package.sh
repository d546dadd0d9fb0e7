#!/usr/bin/env bash
# The Debian package of a Release build: made with `cpack -G DEB` in the build directory given,
# unpacked into a temporary root and checked: its files (the executable stripped, the manual
# page, the bash completion), its control fields (dependencies from the shared libraries), its
# checksums, and the unpacked executable run from there.
set -euo pipefail
build=$(cd "${1:?usage: deb_package.sh BUILD_DIR (a Release build)}" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

fail() {
  echo "deb_package: $*" >&2
  exit 1
}

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
[ "$(cache_value CMAKE_BUILD_TYPE)" = Release ] || fail "$build is not a Release build"
version=$(cache_value CMAKE_PROJECT_VERSION)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rm -f "$build"/tallymoor_*.deb
(cd "$build" && cpack -G DEB > "$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$build"/tallymoor_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single tallymoor_*.deb"
deb=${debs[0]}
[ "$(basename "$deb")" = "tallymoor_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "the package is named $(basename "$deb")"

# The files, and nothing else.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort > "$work/files"
printf '%s\n' ./usr/bin/tallymoor ./usr/share/bash-completion/completions/tallymoor \
  ./usr/share/man/man1/tallymoor.1.gz > "$work/files.expected"
diff "$work/files.expected" "$work/files" || fail "the package holds other files"

root=$work/root
dpkg-deb -x "$deb" "$root"
dpkg-deb -e "$deb" "$work/control"
(cd "$root" && md5sum --quiet -c "$work/control/md5sums") || fail "a file does not match md5sums"

exe=$root/usr/bin/tallymoor
[ -x "$exe" ] || fail "the executable is not executable"
! readelf -S --wide "$exe" | grep -qE '\.(symtab|debug_)' || fail "the executable is not stripped"
gzip -dc "$root/usr/share/man/man1/tallymoor.1.gz" | cmp -s - "$source_dir/doc/tallymoor.1" ||
  fail "the manual page is not doc/tallymoor.1"
cmp -s "$root/usr/share/bash-completion/completions/tallymoor" "$source_dir/completion/tallymoor" ||
  fail "the bash completion is not completion/tallymoor"

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tallymoor ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -z "$(field Homepage)" ] || fail "a Homepage: $(field Homepage)"
[ "$(field Description | wc -l)" -gt 1 ] || fail "no long description"
# Depends names the package of every shared library the executable needs.
depends=$(field Depends)
for library in $(readelf -d "$exe" | sed -n 's/.*Shared library: \[\(.*\)\]$/\1/p'); do
  path=$(ldconfig -p | awk -v name="$library" '$1 == name {print $NF; exit}')
  package=$(dpkg -S "$path" | sed 's/[:,].*//')
  [[ ", $depends," == *", $package "* ]] ||
    fail "Depends ($depends) does not name $package, the package of $library"
done

# The unpacked executable runs: --version, and one start with no keys that shows the help screen.
[ "$("$exe" --version)" = "tallymoor $version" ] || fail "--version printed \"$("$exe" --version)\""
setsid -w "$exe" < /dev/null > "$work/run.out" || fail "the program's exit status is $?"
grep -q "Press any key to continue" "$work/run.out" || fail "the program did not show its help screen"

echo "deb_package: ok: $(basename "$deb"), $(stat -c %s "$deb") bytes, Depends: $depends"
