#!/usr/bin/env bash
# Start-up speed and memory: the program against a minimal Qt Widgets program, both
# started under Xvfb with an empty temporary home, and the program again with 1,000
# contacts in its contacts folder. Prints medians of N runs (default 15) and the ratios.
# The yardstick is measured twice: a bare window, and one showing a line of text.
# Usage: bench/startup.sh [build folder] [runs]
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
runs="${2:-15}"
work="$(mktemp -d)"
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

display=":$((100 + RANDOM % 100))"
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$work/runtime"

mkdir -p "$work/many/data/contacts"
for i in $(seq 1 1000); do
  printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nN:Person%d;Test;;;\r\nFN:Test Person%d\r\nBDAY:19%02d-%02d-%02d\r\nEND:VCARD\r\n' \
    "$i" "$i" $((i % 100)) $((i % 12 + 1)) $((i % 28 + 1)) > "$work/many/data/contacts/p$i.vcf"
done

measure() { # label title home program [arguments]
  local label="$1" title="$2" home="$3" program="$4"
  shift 4
  : > "$work/out-$label"
  for _ in $(seq 1 "$runs"); do
    rm -rf "$home/config"
    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
      "$build/bench/startup_probe" "$title" "$program" "$@" >> "$work/out-$label"
  done
}

median() { # file key
  sed -n "s/.*$2=\([0-9.]*\).*/\1/p" "$1" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}

mkdir -p "$work/empty"
measure minimal Minimal "$work/empty" "$build/bench/minimal_window"
measure minimal-text Minimal "$work/empty" "$build/bench/minimal_window" text
measure program Biorhythm "$work/empty" "$build/quorvelant"
measure many Biorhythm "$work/many" "$build/quorvelant"

for l in minimal minimal-text program many; do
  printf '%-28s start-up %7s ms   peak memory %7s kB\n' \
    "$l:" "$(median "$work/out-$l" startup_ms)" "$(median "$work/out-$l" peak_rss_kb)"
done
ratio() { # label yardstick key
  awk -v a="$(median "$work/out-$1" "$3")" -v b="$(median "$work/out-$2" "$3")" 'BEGIN { printf "%.2f", a / b }'
}
for y in minimal minimal-text; do
  echo "ratio to $y: start-up $(ratio program $y startup_ms), memory $(ratio program $y peak_rss_kb);" \
       "with 1,000 contacts: start-up $(ratio many $y startup_ms), memory $(ratio many $y peak_rss_kb)"
done
