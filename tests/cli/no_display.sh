#!/usr/bin/env bash
# Both programs started where no display can be reached say so plainly, with the way to run
# them anyway (a virtual screen, or the CLI), and end with status 1 instead of Qt's abort:
# when nothing names a display, and when the display named does not answer.
set -euo pipefail
dist=$(realpath "$1")

check() {
  local what="$1" program="$2"
  shift 2
  local status=0 err
  err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$dist/$program" 2>&1 >/dev/null) || status=$?
  if [ "$status" != 1 ]; then
    echo "$program, $what: status $status, expected 1" >&2
    echo "$err" >&2
    exit 1
  fi
  for wanted in "xvfb-run -a $dist/$program" "tomewright-cli --help"; do
    if ! grep -qF -- "$wanted" <<<"$err"; then
      echo "$program, $what: \"$wanted\" missing from:" >&2
      echo "$err" >&2
      exit 1
    fi
  done
  if grep -q "Reinstalling" <<<"$err"; then
    echo "$program, $what: Qt's own message is still shown" >&2
    exit 1
  fi
}

for program in Tomewright Folioforge; do
  check "no display named" "$program" -u DISPLAY
  # A display number where no server listens.
  check "display not answering" "$program" DISPLAY=:97
done
echo ok
