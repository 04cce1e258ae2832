#!/usr/bin/env bash
# The desktop program started without a display says so, with what to use instead, in the
# environment's language, and exits with status 1 (not an abort), whether no display is named
# or the one named does not answer.
# Usage: nodisplay_test.sh PROGRAM
set -uo pipefail
program=$1
status=0
check() {
    local what=$1 expect=$2
    shift 2
    local out rc
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" 2>&1)
    rc=$?
    if [ "$rc" -ne 1 ] || ! grep -qF "$expect" <<<"$out" || ! grep -qF 'xvfb-run -a' <<<"$out"; then
        echo "FAIL ($what): exit $rc"
        echo "$out"
        status=1
    else
        echo "ok ($what): exit $rc"
    fi
}
check "no display, English" "No display was found" LC_ALL=C.UTF-8
check "no display, Chinese" "找不到显示器" LC_ALL=zh_CN.UTF-8
check "a display that does not answer" "trivora-plan-cli --help" LC_ALL=C.UTF-8 DISPLAY=:1999
exit $status
