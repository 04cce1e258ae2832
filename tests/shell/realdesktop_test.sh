#!/usr/bin/env bash
# The desktop program on a real X server with a real window manager (Xvfb and openbox), as a
# person starts it: what the offscreen tests cannot see.
#  - idle after start-up: under 2 % of a core over 3 s, and the window manager's memory does
#    not grow meanwhile (a program that rewrites its window's properties at every pass of the
#    event loop keeps both busy);
#  - a click on each menu title maps that menu's window;
#  - the window resizes and maximises;
#  - idle again after all that.
# Usage: realdesktop_test.sh PROGRAM [SCREENSHOT_DIR]
# Exit 77 (skipped) when Xvfb, openbox, xdotool, wmctrl or the X utilities are not installed.
set -uo pipefail

program=$1
shots=${2:-}
# The program speaks the language the environment asks for; the X tools, which need the
# locale installed, work in C.
language=${LC_ALL:-${LANG:-C.UTF-8}}
export LC_ALL=C.UTF-8
for tool in Xvfb openbox xdotool xprop xwininfo wmctrl; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -s "$work/program.log" ] && { echo "--- program output"; cat "$work/program.log"; }
    exit 1
}

# A display of our own; Xvfb writes its number once it accepts connections.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server=$!
pids+=("$server")
exec 3>&-
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

openbox >"$work/openbox.log" 2>&1 &
wm=$!
pids+=("$wm")
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    fail "openbox did not start"

# The program with settings of its own, so that no earlier run's size or files are used.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
LC_ALL=$language QT_QPA_PLATFORM=xcb "$program" --sample >"$work/program.log" 2>&1 &
app=$!
pids+=("$app")

window=""
for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --pid "$app" --name 'Trivora' 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    kill -0 "$app" 2>/dev/null || fail "the program ended at start-up"
    sleep 0.1
done
[ -n "$window" ] || fail "no window was shown within 30 s"

# CPU time of a process in clock ticks (user + system), and its resident memory in kB.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
hz=$(getconf CLK_TCK)

# Idle: 3 s in which nobody touches anything, after start-up has settled.
check_idle() {
    local when=$1
    # Start-up's forecast first (a loaded or sanitized machine takes longer): until a second
    # goes by without work, for at most 20 s; a program that never rests fails below.
    local t s
    for _ in $(seq 20); do
        t=$(ticks "$app")
        sleep 1
        s=$(ticks "$app")
        [ "$s" -eq "$t" ] && break
    done
    local a0 w0 x0 m0 a1 w1 x1 m1
    a0=$(ticks "$app"); w0=$(ticks "$wm"); x0=$(ticks "$server"); m0=$(rss "$wm")
    sleep 3
    a1=$(ticks "$app"); w1=$(ticks "$wm"); x1=$(ticks "$server"); m1=$(rss "$wm")
    local used=$(( (a1 - a0) * 100 * 100 / (3 * hz) ))  # hundredths of a percent of a core
    local wmused=$(( (w1 - w0) * 100 * 100 / (3 * hz) ))
    local xused=$(( (x1 - x0) * 100 * 100 / (3 * hz) ))
    printf 'idle %s: program %d.%02d %% of a core, openbox %d.%02d %%, X server %d.%02d %%, openbox memory %d -> %d kB\n' \
        "$when" $((used / 100)) $((used % 100)) $((wmused / 100)) $((wmused % 100)) \
        $((xused / 100)) $((xused % 100)) "$m0" "$m1"
    [ "$used" -lt 200 ] || fail "the program is not idle $when"
    [ "$wmused" -lt 200 ] || fail "the window manager is kept busy $when"
    # what the program sends, the server has to handle
    [ "$xused" -lt 200 ] || fail "the X server is kept busy $when"
    [ "$m1" -le $((m0 + 1024)) ] || fail "the window manager's memory grows $when"
}
check_idle "after start-up"
[ -n "$shots" ] && import -window root "$shots/idle.png"

# Where the window's client area is on the screen, and its size (as the window system says,
# decorations left out).
geometry() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print x, y, w, h}'
}
# The program's drop-down menus mapped on the screen now (menus are top-level windows).
menus_shown() {
    local id
    for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
        xwininfo -id "$id" | grep -q IsViewable || continue
        xprop -id "$id" WM_CLASS _NET_WM_WINDOW_TYPE 2>/dev/null |
            tr '\n' ' ' | grep -q 'trivora-plan.*DROPDOWN_MENU' && echo "$id"
    done
}

# The menu bar lies along the top of the client area: a click every few pixels along it finds
# each title, and the title's menu must be mapped on the click.
read -r wx wy ww _ < <(geometry)
declare -A menus=()
# A loaded machine may map a menu late: a second scan waits longer after each click.
for wait in 0.3 1.2; do
    for ((x = 4; x < 420 && x < ww; x += 8)); do
        xdotool mousemove $((wx + x)) $((wy + 10)) click 1
        sleep "$wait"
        opened=$(menus_shown)
        [ -n "$opened" ] || continue
        for m in $opened; do
            if [ -z "${menus[$m]:-}" ] && [ -n "$shots" ]; then
                import -window root "$shots/menu-${#menus[@]}.png"
            fi
            menus[$m]=1
        done
        xdotool key Escape
        sleep 0.1
        xdotool key Escape
        sleep 0.2
    done
    [ "${#menus[@]}" -ge 5 ] && break
done
echo "menus opened by a click on their titles: ${#menus[@]}"
[ "${#menus[@]}" -eq 5 ] || fail "a click on the menu titles opened ${#menus[@]} of the 5 menus"
[ -z "$(menus_shown)" ] || fail "a menu stayed open after Escape"

# Resize, then maximise through the window manager, as its title bar does.
xdotool windowsize "$window" 900 600
sleep 0.8
read -r _ _ w h < <(geometry)
echo "after resizing to 900x600: ${w}x${h}"
[ "$w" -eq 900 ] && [ "$h" -eq 600 ] || fail "the window did not resize (${w}x${h})"
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
sleep 0.8
read -r _ _ w h < <(geometry)
state=$(xprop -id "$window" _NET_WM_STATE)
echo "maximised: ${w}x${h}, $state"
echo "$state" | grep -q MAXIMIZED_HORZ && [ "$w" -gt 1200 ] && [ "$h" -gt 700 ] ||
    fail "the window did not maximise"
[ -n "$shots" ] && import -window root "$shots/maximised.png"

check_idle "after the menus, the resize and the maximise"
kill -0 "$app" 2>/dev/null || fail "the program ended"
echo "PASS"
