#!/usr/bin/env bash
# Shows the station window before the exam under Xvfb and saves its picture to docs/testee.png.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --build --preset default -j 4 --target stationscreenshot
xvfb-run -a -s "-screen 0 820x180x24" build/tools/stationscreenshot docs/testee.png 2
echo "docs/testee.png written"
