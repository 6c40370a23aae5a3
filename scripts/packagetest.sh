#!/usr/bin/env bash
# The packages as an administrator and their users meet them: builds both Debian packages, checks
# them with lintian, installs them with apt, writes the machine's station defaults into
# /etc/examsystem/client.ini as the administrator would, and starts the installed invigil and
# testee as an ordinary user (made here) on a desktop of their own (Xvfb, openbox) inside a
# network namespace of our own, so that TCP port 8888 is theirs. The station logs in to the
# server on loopback; the user's folders must hold DATALIST and client.ini and nothing may be
# written under /usr. Then both packages are removed: nothing of theirs may stay under /usr, and
# /etc may differ only by the administrator's file. Needs root (apt, the user, the namespace);
# leaves the machine as it found it.
set -euo pipefail
cd "$(dirname "$0")/.."

user=examsystem-packagetest
station_id=B07
ticket=20260101

# The part that runs as the user, on the desktop, inside the namespace.
if [ "${1:-}" = "--as-user" ]; then
  home=$HOME
  server_folder="$home/.local/share/examsystem/invigil"
  # The station is given a data folder of its own through XDG_DATA_HOME.
  station_data="$home/station-data"
  station_folder="$station_data/examsystem/testee"
  fail() {
    echo "packagetest: $*" >&2
    exit 1
  }
  # Waits until a shown window's name matches; prints its id.
  window() { # <name pattern> [<seconds>]
    local i
    for ((i = 0; i < ${2:-60} * 10; i++)); do
      if xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 | grep .; then return 0; fi
      sleep 0.1
    done
    fail "no window \"$1\""
  }
  pids=()
  trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true' EXIT

  # First start: the program folder is made, and without a bank in it the server says so and ends.
  invigil >"$home/invigil-first.log" 2>&1 &
  first=$!
  box=$(window "^Ombrel局域网考试系统 2.0$")
  [ -d "$server_folder" ] || fail "the first start made no folder $server_folder"
  xdotool windowactivate --sync "$box" key Return
  if wait "$first"; then fail "invigil went on without a bank"; fi

  # The examiner copies the sample bank into the program folder, as the README says.
  cp -r /usr/share/examsystem/samples/bank/. "$server_folder/"
  invigil >"$home/invigil.log" 2>&1 &
  pids+=($!)
  window "^Ombrelinvigil" >/dev/null
  for ((i = 0; i < 300; i++)); do
    [ -n "$(ss -Htln 'sport = :8888')" ] && break
    sleep 0.1
  done
  [ -n "$(ss -Htln 'sport = :8888')" ] || fail "invigil does not listen on port 8888"
  [ -d "$server_folder/DATALIST" ] || fail "invigil made no DATALIST in $server_folder"

  XDG_DATA_HOME="$station_data" testee >"$home/testee.log" 2>&1 &
  pids+=($!)
  bar=$(window "^Ombreltestee 2.0$")
  [ -d "$station_folder/DATALIST" ] || fail "testee made no DATALIST in $station_folder"
  ini=$(tr -d '\r' <"$station_folder/client.ini")
  grep -qx "ClientID=$station_id" <<<"$ini" || fail "client.ini lacks the machine's ClientID: $ini"
  grep -qx "ServerIP=127.0.0.1" <<<"$ini" || fail "client.ini lacks the machine's ServerIP: $ini"

  # The examinee types a name and the admission number into the login panel and connects (the
  # places of the boxes and the button on the bar, in pixels from its top left corner).
  # The bar is first shown, then moved to its start place: without a stored place, 1200 twips
  # (80 pixels) left of the screen's right edge at the top.
  screen_width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
  for ((i = 0; i < 300; i++)); do
    eval "$(xdotool getwindowgeometry --shell "$bar")"
    [ $((X + WIDTH)) -eq $((screen_width - 80)) ] && [ "$Y" -eq 0 ] && break
    sleep 0.1
  done
  xdotool mousemove $((X + 439)) $((Y + 56)) click 1
  xdotool type --delay 50 "Wang"
  xdotool mousemove $((X + 195)) $((Y + 92)) click 1
  xdotool type --delay 50 "$ticket"
  xdotool mousemove $((X + 649)) $((Y + 72)) click 1
  # The station's connection is up and the server has read the login lines.
  for ((i = 0; i < 300; i++)); do
    ss -Htn state established 'dport = :8888' | grep -q . \
      && ss -Htn state established 'sport = :8888' | awk '{ exit $1 != 0 }' && break
    sleep 0.1
  done
  # The server holds the station's login: a second connection with its admission number is
  # closed after the greeting without a word (one not logged in would get "LOGINOK|").
  exec 3<>/dev/tcp/127.0.0.1/8888
  printf 'ZHUNKAOID|%s\r\nCOMPUTERID|Z99\r\nNAME|probe\r\n' "$ticket" >&3
  answer="" status=0
  while true; do
    IFS= read -r -t 20 line <&3 || { status=$?; break; }
    line=$(printf '%s' "${line%$'\r'}" | iconv -f GBK -t UTF-8)
    case "$line" in LOGIN*) answer=$line; break ;; esac
  done
  exec 3>&-
  if [ -n "$answer" ] || [ "$status" -ne 1 ]; then
    cat "$home/testee.log" "$home/invigil.log" >&2
    fail "the server does not hold the station's login (answer \"$answer\", read status $status)"
  fi
  if [ -n "${PACKAGETEST_SCREENSHOT:-}" ]; then
    "$PACKAGETEST_SCREENSHOT" "$home/screen.png" || true
  fi
  echo "packagetest: the installed station logged in to the installed server"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "packagetest: needs root (apt, a user of its own, a network namespace)" >&2
  exit 1
fi
started=$SECONDS
for package in invigil testee; do
  if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q installed; then
    echo "packagetest: $package is installed on this machine already; not touching it" >&2
    exit 1
  fi
done
if [ -e /etc/examsystem ]; then
  echo "packagetest: /etc/examsystem exists already; not touching it" >&2
  exit 1
fi

bash scripts/package.sh
debs=(build/invigil_*.deb build/testee_*.deb)
lintian --fail-on error "${debs[@]}"

tmp=$(mktemp -d)
chmod 755 "$tmp"
finish() {
  set +e
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -q invigil testee >/dev/null 2>&1
  id "$user" >/dev/null 2>&1 && userdel -r "$user" >/dev/null 2>&1
  rm -rf /etc/examsystem "$tmp"
}
trap finish EXIT

# What /usr and /etc hold before: the names, and for /etc every file's content.
snapshot() { # <file>
  find /usr /etc -xdev -path /etc/examsystem -prune -o -print | sort >"$1.names"
  find /etc -xdev -path /etc/examsystem -prune -o -type f -print0 | sort -z \
    | xargs -0 md5sum 2>/dev/null >"$1.etc"
}
# The ordinary user exists in both snapshots: /etc is compared without the account files changing.
useradd --create-home --shell /bin/bash "$user"
home=$(getent passwd "$user" | cut -d: -f6)
snapshot "$tmp/before"

DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${debs[@]/#/./}"
# The administrator sets the station's server address and machine number once for the machine.
mkdir -p /etc/examsystem
printf '[Client]\r\nClientID=%s\r\nServerIP=127.0.0.1\r\n' "$station_id" >/etc/examsystem/client.ini
admin_file=$(md5sum </etc/examsystem/client.ini)
touch "$tmp/installed"

cp scripts/packagetest.sh tests/desktop/rundesktop.sh "$tmp/"
if [ -n "${PACKAGETEST_SCREENSHOT:-}" ]; then
  cp build/tools/screengrab "$tmp/"
fi
chmod 755 "$tmp"/*
# A network namespace of our own with its loopback up; the user's programs run in it with a
# plain environment of their own.
unshare --net bash -c '
  ip link set lo up
  exec runuser -u "$1" -- env -i HOME="$2" USER="$1" PATH=/usr/bin:/bin LANG=C.UTF-8 \
    ${3:+PACKAGETEST_SCREENSHOT="$4/screengrab"} \
    "$4/rundesktop.sh" bash "$4/packagetest.sh" --as-user' \
  bash "$user" "$home" "${PACKAGETEST_SCREENSHOT:-}" "$tmp"
if [ -n "${PACKAGETEST_SCREENSHOT:-}" ]; then
  cp "$home/screen.png" "$PACKAGETEST_SCREENSHOT" || true
fi

fail() {
  echo "packagetest: $*" >&2
  exit 1
}
# Each program's files are in the user's folders.
for folder in "$home/.local/share/examsystem/invigil/DATALIST" \
  "$home/station-data/examsystem/testee/DATALIST"; do
  [ -d "$folder" ] || fail "no folder $folder"
done
[ -f "$home/station-data/examsystem/testee/client.ini" ] || fail "no client.ini in the station's folder"
written=$(find /usr -xdev -newer "$tmp/installed" -print)
[ -z "$written" ] || fail "the programs wrote under /usr: $written"
[ "$(md5sum </etc/examsystem/client.ini)" = "$admin_file" ] || fail "/etc/examsystem/client.ini changed"
[ "$(ls -A /etc/examsystem)" = client.ini ] || fail "/etc/examsystem holds more than client.ini"

mapfile -t ours < <(dpkg -L invigil testee)
DEBIAN_FRONTEND=noninteractive apt-get remove -y -q invigil testee
for path in "${ours[@]}"; do
  if [ -e "$path" ] && ! grep -qxF "$path" "$tmp/before.names"; then
    fail "$path is left after the packages were removed"
  fi
done
snapshot "$tmp/after"
diff "$tmp/before.names" "$tmp/after.names" || fail "/usr or /etc holds other names than before"
diff "$tmp/before.etc" "$tmp/after.etc" || fail "/etc differs from before"
[ "$(md5sum </etc/examsystem/client.ini)" = "$admin_file" ] || fail "/etc/examsystem/client.ini changed"
echo "packagetest: passed in $((SECONDS - started)) s"
