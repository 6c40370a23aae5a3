#!/usr/bin/env bash
# Runs a whole exam with the real programs under Xvfb and saves three pictures: the screen of the
# first examinee during the exam, the bar above the office's page (docs/examscreen.png), the
# server window with the score grid after the exam (docs/scores.png) and the first station's
# result view with its details (docs/details.png). invigil runs on its own copy of the sample
# bank and two testee stations in their own program folders, all inside a network namespace of
# this script's own, so that port 8888 is theirs whatever else runs on the machine. The
# examiner's and the examinees' clicks and keys are sent with xdotool, at the places the windows
# take on a 1280x800 screen.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

if [ "${1:-}" != "--inside" ]; then
  cmake --build --preset default -j 4 --target invigil testee screengrab samplebank sampledocs
  # A network namespace of our own, with its loopback up.
  exec tests/network/runownnetwork.sh bash "$0" --inside
fi

# A short, neutral folder: the server's picture shows the bank folder.
work=/tmp/examshots
rm -rf "$work"
mkdir -p "$work/server" "$work/config/examsystem"
cp -r build/samples/bank "$work/bank"
cp build/server/invigil "$work/server/"
printf '[setting]\nmdbpath=%s\n' "$work/bank" > "$work/config/examsystem/invigil.ini"
# Each station: its own program folder with "client.ini", and its own settings, which place
# station 1 at the top of the screen and station 2 below the server window (in twips).
station_folder() { # <machine number> <left> <top>
  local folder="$work/$1"
  mkdir -p "$folder/config/examsystem"
  cp build/client/testee "$folder/"
  printf '[Client]\r\nClientID=%s\r\nServerIP=127.0.0.1\r\n' "$1" > "$folder/client.ini"
  printf '[setting]\ntestleft=%s\ntesttop=%s\n' "$2" "$3" > "$folder/config/examsystem/testee.ini"
}
station_folder A01 6405 0
station_folder A02 6405 9750

pids=()
finish() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap finish EXIT

# A display number that no X server holds.
display=90
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
for ((i = 0; i < 100; i++)); do
  [ -e "/tmp/.X11-unix/X$display" ] && break
  sleep 0.1
done
export DISPLAY=":$display"
openbox >/dev/null 2>&1 & pids+=($!)

# Waits until a window whose name matches is shown; prints its id.
window() { # <name pattern> [<seconds>]
  local i
  for ((i = 0; i < ${2:-30} * 10; i++)); do
    if xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 | grep .; then return 0; fi
    sleep 0.1
  done
  echo "no window \"$1\"" >&2
  return 1
}
# Waits until no window whose name matches is shown.
gone() { # <name pattern> [<seconds>]
  local i
  for ((i = 0; i < ${2:-30} * 10; i++)); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  echo "window \"$1\" stays" >&2
  return 1
}
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.5}"; }
# Text into the focused box, one key at a time (the Chinese characters need the pauses).
typetext() { xdotool type --delay 150 "$1"; sleep 0.5; }
# Picks entry <text> from the drop-down list at x y: the press opens it, typing finds the entry.
pick() { # <x> <y> <text>
  xdotool mousemove "$1" "$2" mousedown 1
  sleep 0.5
  xdotool type --delay 100 "$3"
  sleep 0.3
  xdotool key Return
  sleep 0.3
  xdotool mouseup 1
  sleep 0.5
}

box="^Ombrel局域网考试系统 2.0$"
XDG_CONFIG_HOME="$work/config" "$work/server/invigil" >"$work/invigil.log" 2>&1 & pids+=($!)
server=$(window "^Ombrelinvigil")

# The examiner checks the bank: "题库管理" → "题库安检", yes, and the result box.
click 371 199
click 315 250
window "$box" >/dev/null
xdotool key Return
gone "$box" 10
window "$box" 300 >/dev/null
xdotool key Return
gone "$box"

# Paper settings: chapter 力学, three true/false questions worth 5 and three single-choice
# questions worth 10, a title, the preset 90 minutes, finished.
click 300 199
click 256 250
window "试题设置" >/dev/null
sleep 1
click 289 162 1
pick 935 189 3
click 1025 189
click 587 189
xdotool key Down Return
sleep 1
pick 935 189 3
click 1025 189
click 1029 242
pick 1020 246 5
click 1029 278
pick 1020 282 10
click 754 141
typetext "力学单元测验"
click 953 658
gone "试题设置"

# Two stations log in; the paper is dispatched once both are in the online grid.
declare -A bar
login() { # <machine number> <name> <admission number> <top of the bar in pixels>
  (cd "$work/$1" && XDG_CONFIG_HOME="$work/$1/config" ./testee >"$work/$1.log" 2>&1) &
  pids+=($!)
  local before
  before=$(xdotool search --onlyvisible --name "^Ombreltestee 2.0$" 2>/dev/null | wc -l || true)
  local i
  for ((i = 0; i < 300; i++)); do
    [ "$(xdotool search --onlyvisible --name "^Ombreltestee 2.0$" 2>/dev/null | wc -l)" -gt "$before" ] && break
    sleep 0.1
  done
  bar[$1]=$(xdotool search --onlyvisible --name "^Ombreltestee 2.0$" | tail -1)
  sleep 1
  click 866 $(($4 + 56))
  typetext "$2"
  click 622 $(($4 + 92))
  typetext "$3"
  click 1076 $(($4 + 72)) 2
}
login A01 张晓明 20260101 0
login A02 李华 20260102 650
click 300 199
click 313 250 3

# Each examinee starts, answers and hands in; the bar is 40 pixels high during the exam.
# Places on the bar from its left: √ 79, × 167, A to E 55 + 44 each, next 374, hand-in 676.
# The answers are given right or wrong against the key that the server wrote for the examinee.
letter_x() { echo $((55 + 44 * ($(printf '%d' "'$1") - 65))); }
answer_clicks() { # <key> r|w|-: the places to click for a right or a wrong answer, or none
  local key=$1 how=$2
  case "$how" in
    -) return ;;
  esac
  case "$key" in
    对) [ "$how" = r ] && echo 79 || echo 167 ;;
    错) [ "$how" = r ] && echo 167 || echo 79 ;;
    *)
      if [ "$how" = r ]; then
        local i
        for ((i = 0; i < ${#key}; i++)); do letter_x "${key:i:1}"; done
      elif [ "$key" = A ]; then
        letter_x B
      else
        letter_x A
      fi
      ;;
  esac
}
offices=0
exam() { # <machine number> <admission number> <top of the bar> <r, w or - for each question>
  local top=$3 left=427
  local keys
  mapfile -t keys < <(iconv -f GBK -t UTF-8 "$work/server/DATALIST/$2_key.txt" | tr -d '\r ')
  click 1076 $((top + 64))
  # The office's window is titled with the paper's title; the bar stays above it by itself.
  offices=$((offices + 1))
  local i
  for ((i = 0; i < 600; i++)); do
    [ "$(xdotool search --onlyvisible --name "^力学单元测验$" 2>/dev/null | wc -l)" -ge "$offices" ] && break
    sleep 0.1
  done
  sleep 4
  local how question=0 x
  [ "$1" = A01 ] && build/tools/screengrab docs/examscreen.png
  for how in $4; do
    for x in $(answer_clicks "${keys[question]}" "$how"); do
      click $((left + x)) $((top + 20)) 0.3
    done
    question=$((question + 1))
    click $((left + 374)) $((top + 20)) 2
  done
  # The last question is never shown; hand in and confirm.
  click $((left + 676)) $((top + 20)) 1.5
  xdotool key Return
  sleep 5
}
exam A01 20260101 0 "r w r r w"
exam A02 20260102 650 "r r r w r"

# The examiner looks at the scores: "成绩查看" shows the score grid.
xdotool windowactivate "$server" 2>/dev/null || true
xdotool windowraise "$server"
click 370 250 2
build/tools/screengrab docs/scores.png "$server"

# The first examinee opens the details.
click 1076 66 2
build/tools/screengrab docs/details.png "${bar[A01]}"
echo "docs/examscreen.png, docs/scores.png and docs/details.png written"
