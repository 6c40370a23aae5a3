#!/usr/bin/env bash
# Runs an exam on the station with the office on screen under Xvfb, with a window manager as on a
# station's desktop (the bar stays above the office's page by itself), and saves the picture to
# docs/exam.png.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --build --preset default -j 4 --target examscreenshot sampledocs
xvfb-run -a -s "-screen 0 1280x800x24" sh -c \
  'openbox & sleep 1; build/tools/examscreenshot build/samples/bank docs/exam.png 10'
echo "docs/exam.png written"
