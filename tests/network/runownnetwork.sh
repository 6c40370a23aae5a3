#!/usr/bin/env bash
# Runs one command in a network namespace of its own with only the loopback up: a test that has
# to use the exam's fixed port 8888 gets it whatever else on the machine holds it. As root the
# namespace is made directly, otherwise inside a user namespace where the system allows one.
# Exits with the command's code, or 77 (a skipped test) when no namespace can be made.
set -u
if [ "${1:-}" = --inside ]; then
  shift
  ip link set lo up || exit 77
  exec "$@"
fi
if [ "$(id -u)" -eq 0 ]; then
  unshare --net true 2>/dev/null && exec unshare --net "$0" --inside "$@"
else
  unshare --user --map-root-user --net true 2>/dev/null \
    && exec unshare --user --map-root-user --net "$0" --inside "$@"
fi
echo "runownnetwork: no network namespace can be made here" >&2
exit 77
