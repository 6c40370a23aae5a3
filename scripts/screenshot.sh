#!/usr/bin/env bash
# Starts invigil on the sample bank under Xvfb, logs four stations in and saves a picture of the
# screen to docs/invigil.png.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --build --preset default -j 4 --target invigil samplebank serverscreenshot
shot="$PWD/build/screenshot"
rm -rf "$shot"
# The bank is copied to a short, neutral folder: the picture shows the bank folder.
bank=/tmp/examdemo/bank
rm -rf /tmp/examdemo
mkdir -p /tmp/examdemo
cp -r build/samples/bank "$bank"
mkdir -p "$shot/config/examsystem"
printf '[setting]\nmdbpath=%s\n' "$bank" > "$shot/config/examsystem/invigil.ini"

export XDG_CONFIG_HOME="$shot/config"
xvfb-run -a -s "-screen 0 1000x620x24" bash -c '
  build/server/invigil & server=$!
  sleep 3
  build/tools/serverscreenshot 8888 docs/invigil.png 2; status=$?
  kill $server; wait $server 2>/dev/null
  exit $status'
echo "docs/invigil.png written"
