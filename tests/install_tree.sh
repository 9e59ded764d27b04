#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the tree a desktop needs, and starts
# the installed program under the offscreen platform: it must find its pictures from
# its own location and keep running until it is told to stop.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*"; exit 1; }
[ -x "$prefix/bin/quorvelant" ] || fail "no program in bin/"
for pic in bioGraph.png calendarSmall.gif paypal.gif colorPalette.png torvi05.png \
           arrowsUp.png arrowsDown.png arrows.png arrowsPrev.png arrowsNext.png; do
  [ -f "$prefix/share/quorvelant/Resources/$pic" ] || fail "missing picture $pic"
done
desktop="$prefix/share/applications/org.example.Quorvelant.desktop"
metainfo="$prefix/share/metainfo/org.example.Quorvelant.metainfo.xml"
[ -f "$desktop" ] || fail "no desktop file"
[ -f "$metainfo" ] || fail "no metainfo"
[ -f "$prefix/share/icons/hicolor/48x48/apps/org.example.Quorvelant.png" ] || fail "no 48x48 icon"
[ -f "$prefix/share/icons/hicolor/scalable/apps/org.example.Quorvelant.svg" ] || fail "no scalable icon"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi
if command -v appstreamcli >/dev/null; then appstreamcli validate --no-net "$metainfo" >/dev/null; fi

# Start the installed program, from another working folder, and watch what it opens.
cd "$work"
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" HOME="$work"
# Qt makes a runtime folder in the temporary folder when none is set: this one goes with $work.
# No session bus and no desktop entries of the machine: the program reads no address book.
export XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_DIRS="$work/share" XDG_CONFIG_DIRS="$work/xdg"
unset DBUS_SESSION_BUS_ADDRESS
mkdir -m 700 "$XDG_RUNTIME_DIR"
picture="$prefix/share/quorvelant/Resources/calendarSmall.gif"
tracer=()
if command -v strace >/dev/null; then tracer=(strace -f -qq -e trace=openat -o "$work/trace"); fi
# timeout ends the program after a minute even if this script is killed.
"${tracer[@]}" timeout -s TERM 60 "$prefix/bin/quorvelant" </dev/null >"$work/out" 2>&1 &
pid=$!
stop() {
  # TERM to timeout (the tracer's child, or pid itself), which hands it on to the program.
  local child
  child="$(pgrep -P "$pid" || true)"
  kill -TERM ${child:-$pid} 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
trap 'stop; rm -rf "$work"' EXIT
running() { kill -0 "$pid" 2>/dev/null; }
# It runs until told to stop. Wait until it has opened its pictures (under strace) or for
# one second; only a hang or a program that never opens them reaches the 30-second end.
for ((tick = 0; tick < 300; tick++)); do
  running || { cat "$work/out"; fail "the installed program ended on its own"; }
  if [ ${#tracer[@]} -gt 0 ]; then
    grep -qF "$picture" "$work/trace" 2>/dev/null && break
  elif [ "$tick" -ge 10 ]; then
    break
  fi
  sleep 0.1
done
[ "$tick" -lt 300 ] || fail "the installed program did not read its pictures from $prefix/share/quorvelant/Resources"
sleep 1
running || { cat "$work/out"; fail "the installed program ended on its own"; }
echo "install tree: 1 passed, 0 failed"
