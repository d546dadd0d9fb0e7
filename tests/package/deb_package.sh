#!/usr/bin/env bash
# The Debian package of a Release build: made with `cpack -G DEB` in the build directory given,
# unpacked into a temporary root and checked: its files (the executable stripped and naming no
# build path, the manual page with the project's version, the bash completion, the copyright file
# and the changelog), their times (the date of the last commit), its control fields (dependencies
# from the shared libraries), its checksums, lintian's verdict when lintian is installed, and the
# unpacked executable run from there.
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

# Under umask 002, so that the modes checked below are seen to be the package's own, not the umask's.
rm -f "$build"/tallymoor_*.deb
(cd "$build" && umask 002 && cpack -G DEB > "$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$build"/tallymoor_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single tallymoor_*.deb"
deb=${debs[0]}
[ "$(basename "$deb")" = "tallymoor_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "the package is named $(basename "$deb")"

# The files and directories, their modes and owners, and nothing else.
dpkg-deb --fsys-tarfile "$deb" | TZ=UTC0 tar -tv --full-time > "$work/listing"
awk '{print $1, $2, $6}' "$work/listing" | sort > "$work/files"
sort > "$work/files.expected" << 'END'
drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
-rwxr-xr-x root/root ./usr/bin/tallymoor
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/bash-completion/
drwxr-xr-x root/root ./usr/share/bash-completion/completions/
-rw-r--r-- root/root ./usr/share/bash-completion/completions/tallymoor
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/tallymoor/
-rw-r--r-- root/root ./usr/share/doc/tallymoor/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/tallymoor/copyright
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man1/
-rw-r--r-- root/root ./usr/share/man/man1/tallymoor.1.gz
END
diff "$work/files.expected" "$work/files" || fail "the package holds other files or modes"

# Every one carries the date of the last commit (or SOURCE_DATE_EPOCH when set).
date=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct)}
expected_time=$(TZ=UTC0 date -d "@$date" '+%Y-%m-%d %H:%M:%S')
awk -v t="$expected_time" '$4 " " $5 != t {print; bad = 1} END {exit bad}' "$work/listing" ||
  fail "the files above are not dated $expected_time"

root=$work/root
dpkg-deb -x "$deb" "$root"
dpkg-deb -e "$deb" "$work/control"
(cd "$root" && md5sum --quiet -c "$work/control/md5sums") || fail "a file does not match md5sums"

exe=$root/usr/bin/tallymoor
[ -x "$exe" ] || fail "the executable is not executable"
! readelf -S --wide "$exe" | grep -qE '\.(symtab|debug_)' || fail "the executable is not stripped"
for dir in "$source_dir" "$build"; do
  ! grep -qaF "$dir/" "$exe" || fail "the executable names $dir"
done

gzip -dc "$root/usr/share/man/man1/tallymoor.1.gz" > "$work/manual"
header=$(head -1 "$work/manual")
[[ "$header" == ".TH TALLYMOOR 1 "*" \"Tallymoor $version\" "* ]] ||
  fail "the manual page's header does not name version $version: $header"
sed "s/@PROJECT_VERSION@/$version/g" "$source_dir/doc/tallymoor.1.in" | cmp -s - "$work/manual" ||
  fail "the manual page is not doc/tallymoor.1.in with version $version"

docs=$root/usr/share/doc/tallymoor
cmp -s "$docs/copyright" "$source_dir/doc/copyright" || fail "the copyright file is not doc/copyright"
gzip -dc "$docs/changelog.gz" > "$work/changelog"
cmp -s "$work/changelog" "$source_dir/doc/changelog" || fail "changelog.gz is not doc/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
  fail "the changelog's newest entry is not version $version"
cmp -s "$root/usr/share/bash-completion/completions/tallymoor" "$source_dir/completion/tallymoor" ||
  fail "the bash completion is not completion/tallymoor"

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tallymoor ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -z "$(field Homepage)" ] || fail "a Homepage: $(field Homepage)"
[ "$(field Description | wc -l)" -gt 1 ] || fail "no long description"
# Depends names the package of every shared library the executable needs.
depends=$(field Depends)
for library in $(readelf -d "$exe" | sed -n 's/.*Shared library: \[\(.*\)\]$/\1/p'); do
  # awk reads to the end: an early exit would leave ldconfig writing into a closed pipe.
  path=$(ldconfig -p | awk -v name="$library" '$1 == name && !found {print $NF; found = 1}')
  package=$(dpkg -S "$path" | sed 's/[:,].*//')
  [[ ", $depends," == *", $package "* ]] ||
    fail "Depends ($depends) does not name $package, the package of $library"
done

# lintian, as a Debian packager runs it: no error, no warning.
if command -v lintian > /dev/null; then
  lintian --fail-on error,warning --display-info "$deb" > "$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log" >&2; fail "lintian reports errors or warnings"; }
  sed 's/^/deb_package: lintian: /' "$work/lintian.log"
else
  echo "deb_package: lintian is not installed; not run" >&2
fi

# The unpacked executable runs: --version, and one start with no keys that shows the help screen.
[ "$("$exe" --version)" = "tallymoor $version" ] || fail "--version printed \"$("$exe" --version)\""
setsid -w "$exe" < /dev/null > "$work/run.out" || fail "the program's exit status is $?"
grep -q "Press any key to continue" "$work/run.out" || fail "the program did not show its help screen"

echo "deb_package: ok: $(basename "$deb"), $(stat -c %s "$deb") bytes, Depends: $depends"
