#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then builds again with AddressSanitizer
# and UndefinedBehaviorSanitizer and runs every test again, the office's included.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)
cmake --preset default
cmake --build --preset default -j "$jobs"
# The sample bank's question documents need the office; the bank-check tests use them.
cmake --build --preset default --target sampledocs
ctest --preset default -j "$jobs"

cmake --preset asan
cmake --build --preset asan -j "$jobs"
# The documents are written by the sanitizer build's own tool; the office's runtime keeps its type
# tables until the program ends, which the leak check would report (the tests leave it off too).
ASAN_OPTIONS=detect_leaks=0 cmake --build --preset asan --target sampledocs
ctest --preset asan -j "$jobs"
