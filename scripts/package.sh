#!/usr/bin/env bash
# Builds the two Debian packages: installs what is missing, builds the project with the sample
# bank's question documents, and runs CPack. The packages are written to build/
# (invigil_<version>_<arch>.deb for the exam server, testee_<version>_<arch>.deb for a station).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)"
# The sample bank's question documents need the office; they are made once and kept.
cmake --build --preset default --target sampledocs
(cd build && cpack -G DEB)
ls -1 build/invigil_*.deb build/testee_*.deb
