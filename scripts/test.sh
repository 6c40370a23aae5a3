#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test and the package test; then builds again
# with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test again, the office's
# included.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)
cmake --preset default
cmake --build --preset default -j "$jobs"
# The sample bank's question documents need the office; the bank-check tests use them.
cmake --build --preset default --target sampledocs
ctest --preset default -j "$jobs"
# The Debian packages, installed, run and removed as on a school's machines (needs root for apt
# and a user of its own; CI runs as root).
if [ "$(id -u)" -eq 0 ]; then
  bash scripts/packagetest.sh
else
  echo "test.sh: the package test needs root and is left out; run scripts/packagetest.sh as root" >&2
fi

cmake --preset asan
cmake --build --preset asan -j "$jobs"
# The documents are written by the sanitizer build's own tool; the office's runtime keeps its type
# tables until the program ends, which the leak check would report (the tests leave it off too).
ASAN_OPTIONS=detect_leaks=0 cmake --build --preset asan --target sampledocs
# The exam's desktop test is left out there: its double-clicks and drags depend on how fast the
# station answers the X server, which the sanitizers slow down; its office and station code runs
# under them in the other exam tests.
ctest --preset asan -j "$jobs"
