#!/usr/bin/env bash
# Builds Tallymoor and runs every test: once in a normal build with warnings as errors, once more
# under AddressSanitizer and UndefinedBehaviorSanitizer, once more in the Release build that the
# Debian package is made from (the package then checked, and made twice more from clones of the
# last commit to be compared byte for byte), then the fuzz targets for a minute each.
# Each build is configured with the tests, also where an earlier configuration left them out.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

cmake -S . -B build -DTALLYMOOR_TESTS=ON -DTALLYMOOR_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -DTALLYMOOR_TESTS=ON -DTALLYMOOR_WERROR=ON -DTALLYMOOR_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DTALLYMOOR_TESTS=ON -DTALLYMOOR_WERROR=ON >/dev/null
cmake --build build-release -j "$jobs"
ctest --test-dir build-release --output-on-failure -j "$jobs"
tests/package/deb_package.sh build-release
tests/package/reproducible.sh

tests/fuzz_all.sh 60
