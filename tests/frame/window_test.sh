#!/usr/bin/env bash
# Starts kalmiro in its real window under Xvfb, types keys with xdotool,
# takes screenshots and checks that the menu moved, that the idle program
# uses no CPU, and that ESC Enter ends it. Skipped (77) only when Xvfb
# cannot start.
set -u
exe="$1"
for tool in Xvfb xdotool import compare; do
  if ! command -v "$tool" > /dev/null; then
    echo "FAIL: $tool is missing (./test.sh installs it)"
    exit 1
  fi
done

work="$(mktemp -d)"
trap 'kill $app $xvfb 2> /dev/null; rm -rf "$work"' EXIT
app=""

# Without the window module beside it the program says so and ends; it never
# looks for the module anywhere else.
mkdir "$work/alone"
cp "$exe" "$work/alone/kalmiro"
cp "$(dirname "$exe")/kalmiro_window.so" "$work/"  # in the current folder, not beside it
if (cd "$work" && ./alone/kalmiro > "$work/alone.out" 2>&1); then
  echo "FAIL: the program without its window module ended successfully"
  exit 1
fi
if ! grep -q "the window module could not be loaded" "$work/alone.out"; then
  echo "FAIL: no word of the missing window module: $(head -c 300 "$work/alone.out")"
  exit 1
fi

display_number=$((90 + RANDOM % 100))
Xvfb ":$display_number" -screen 0 1024x768x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do
  [ -S "/tmp/.X11-unix/X$display_number" ] && break
  sleep 0.1
done
if ! [ -S "/tmp/.X11-unix/X$display_number" ]; then
  echo "SKIPPED: Xvfb could not start: $(head -c 300 "$work/xvfb.log")"
  exit 77
fi
export DISPLAY=":$display_number"

# In the sanitizer build the system's display libraries (D-Bus, drivers that
# are unloaded at exit) leave allocations the leak checker cannot attribute;
# our own code is leak-checked by the headless tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$exe" > "$work/app.log" 2>&1 &
app=$!
window="$(timeout 10 xdotool search --sync --name '^KALMIRO$' | head -1)"
if [ -z "$window" ]; then
  echo "FAIL: no KALMIRO window appeared"
  cat "$work/app.log"
  exit 1
fi
sleep 1
import -window root "$work/before.png"

# Idle: the process waits on events and uses no measurable CPU.
ticks() { awk '{print $14 + $15}' "/proc/$app/stat"; }
t0="$(ticks)"
sleep 2
t1="$(ticks)"
idle=$((t1 - t0))
echo "CPU ticks while idle for 2 s: $idle"
if [ "$idle" -gt 2 ]; then
  echo "FAIL: the idle program used CPU ($idle ticks in 2 s)"
  exit 1
fi

xdotool windowactivate --sync "$window" 2> /dev/null || xdotool windowfocus "$window"
xdotool key --window "$window" Right
xdotool key --window "$window" Down
# The new menu is drawn within a moment; on a loaded machine (the tests run
# in parallel) that moment may be longer, so look for up to 10 s.
changed=0
for _ in $(seq 20); do
  sleep 0.5
  import -window root "$work/after.png"
  changed="$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 | cut -d' ' -f1)"
  [ "${changed%.*}" -gt 1000 ] 2> /dev/null && break
done
echo "pixels changed by Right Down: $changed"
if ! [ "${changed%.*}" -gt 1000 ] 2> /dev/null; then
  echo "FAIL: the menu did not move"
  exit 1
fi

xdotool key --window "$window" Escape
xdotool key --window "$window" Return
for _ in $(seq 50); do
  kill -0 "$app" 2> /dev/null || break
  sleep 0.1
done
if kill -0 "$app" 2> /dev/null; then
  echo "FAIL: ESC Enter did not end the program"
  exit 1
fi
wait "$app"
status=$?
app=""
echo "exit status after ESC Enter: $status"
if [ "$status" -ne 0 ]; then
  tail -c 3000 "$work/app.log"
  exit 1
fi
