#!/usr/bin/env bash
# The demo: installs what is missing, builds both programs and the sample question bank with its
# documents, and runs a whole exam on this machine: invigil on its own copy of the sample bank and
# two exam stations, each testee in a program folder of its own with a "client.ini" that names
# this machine (127.0.0.1) as the server. Everything lives under build/demo, so the user's own
# invigil and testee settings are left alone: invigil makes its paper folder DATALIST and its
# score records 成绩记录 beside its executable, and each station its DATALIST beside its own.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake --preset default
# The sample bank and its question documents (written once with the office; kept afterwards).
cmake --build --preset default -j 4 --target invigil testee samplebank sampledocs

# Stations reach the server on TCP port 8888; another program holding it would take them.
if [ -n "$(ss -Htln 'sport = :8888')" ]; then
  echo "demo: TCP port 8888 is in use on this machine (another invigil, or another program);" >&2
  echo "demo: end that program first, then start the demo again." >&2
  ss -tlnp 'sport = :8888' >&2 || true
  exit 1
fi

demo="$PWD/build/demo"
mkdir -p "$demo/config/examsystem"
# The demo works on its own copy of the sample bank: the bank check writes flags into the bank
# and cleans its documents, and the build's sample bank stays as the tests expect it.
sample="$PWD/build/samples/bank"
bank="$demo/bank"
if [ ! -f "$bank/obqbpro.mdb" ] || [ "$sample/obqbpro.mdb" -nt "$bank/obqbpro.mdb" ]; then
  rm -rf "$bank"
  cp -r "$sample" "$bank"
fi
cat > "$demo/config/examsystem/invigil.ini" <<INI
[setting]
mdbpath=$bank
INI

# A station: a copy of testee in its own folder (one copy runs per program folder), its
# "client.ini" and its own settings store. The first station starts at the top right, the
# second near the bottom left of the screen, so both bars and the server window can be seen
# (positions in twips; each station keeps where it was moved to afterwards).
station() { # <machine number> [<left> <top>]
  local folder="$demo/$1"
  mkdir -p "$folder/config/examsystem"
  cp -f build/client/testee "$folder/testee"
  printf '[Client]\r\nClientID=%s\r\nServerIP=127.0.0.1\r\n' "$1" > "$folder/client.ini"
  if [ $# -eq 3 ] && [ ! -f "$folder/config/examsystem/testee.ini" ]; then
    printf '[setting]\ntestleft=%s\ntesttop=%s\n' "$2" "$3" > "$folder/config/examsystem/testee.ini"
  fi
}
station A01
screen_height=$(xdotool getdisplaygeometry 2>/dev/null | cut -d' ' -f2 || true)
station A02 300 $(( (${screen_height:-320} - 160) * 15 ))

echo "invigil: question bank $bank"
echo "invigil: runs from $demo (DATALIST and 成绩记录 are made there), TCP port 8888"
# A fresh copy each time, so the demo runs the program just built.
cp -f build/server/invigil "$demo/invigil"
XDG_CONFIG_HOME="$demo/config" "$demo/invigil" "$@" &
server=$!
stations=()
trap 'kill "${stations[@]}" 2>/dev/null || true' EXIT
sleep 2
for id in A01 A02; do
  echo "testee: station $id runs from $demo/$id"
  (cd "$demo/$id" && XDG_CONFIG_HOME="$demo/$id/config" exec ./testee) &
  stations+=($!)
done
# The demo ends with the server: a logged-in station ends itself when the server closes (and
# quits its office); stations still open a moment later are closed.
wait "$server" || true
sleep 3
