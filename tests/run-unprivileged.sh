#!/usr/bin/env bash
# Runs a test program as an unprivileged user, for its cases that need file rights: root's writes
# ignore them. Only where the tests run as root (CI); for any other user the normal run had those
# cases already, and this one reports itself skipped (exit 77).
# Usage: run-unprivileged.sh TEST-PROGRAM FIXTURES-FOLDER [TEST-ARGUMENT...]
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  echo "Not root: the normal run had the cases that need file rights."
  exit 77
fi
program=$1 fixtures=$2
shift 2
user=nobody
group=$(id -gn "$user")

# The user may not reach the build tree (a clone below /root), so it runs its own copy of the
# program and the fixtures, with a home and temporary folder of its own.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$program" "$work/"
cp -r "$fixtures" "$work/fixtures"
chmod -R a+rX "$work"
mkdir -m 700 "$work/home"
chown "$user:$group" "$work/home"
cd "$work/home"

# TW_FILE_RIGHTS_HOLD turns a case that finds the rights not holding into a failure.
HOME=$work/home TMPDIR=$work/home XDG_RUNTIME_DIR=$work/home TW_FIXTURES=$work/fixtures \
  TW_FILE_RIGHTS_HOLD=1 \
  setpriv --reuid="$user" --regid="$group" --clear-groups -- "$work/$(basename "$program")" "$@"
