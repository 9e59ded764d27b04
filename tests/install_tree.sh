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
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# timeout ends it after three seconds with status 124; any other status means it ended
# on its own, which it must not.
tracer=()
if command -v strace >/dev/null; then tracer=(strace -f -qq -e trace=openat -o "$work/trace"); fi
rc=0
"${tracer[@]}" timeout -s TERM 3 "$prefix/bin/quorvelant" </dev/null >"$work/out" 2>&1 || rc=$?
[ "$rc" -eq 124 ] || { cat "$work/out"; fail "the installed program ended on its own (status $rc)"; }
if [ -f "$work/trace" ]; then
  grep -q "$prefix/share/quorvelant/Resources/calendarSmall.gif" "$work/trace" \
    || fail "the installed program did not read its pictures from $prefix/share/quorvelant/Resources"
fi
echo "install tree: 1 passed, 0 failed"
