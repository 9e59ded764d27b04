#!/usr/bin/env bash
# Start-up speed and memory: the program against a minimal Qt Widgets program, both
# started under Xvfb with an empty temporary home, and the program again with 1,000
# contacts in its contacts folder. Times the mapping of the window and its first drawn
# frame, with the peak memory up to that frame; prints medians of N interleaved runs
# (default 25) and the ratios. The yardstick is measured twice: a bare window, and one
# showing a line of text.
# Usage: bench/startup.sh [build folder] [runs]
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
runs="${2:-25}"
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

run() { # label title home program [arguments]
  local label="$1" title="$2" home="$3" program="$4"
  shift 4
  rm -rf "$home/config"
  HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    "$build/bench/startup_probe" "$title" "$program" "$@" >> "$work/out-$label"
}

median() { # label key
  sed -n "s/.*$2=\([0-9.]*\).*/\1/p" "$work/out-$1" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}

ratio() { # label yardstick key
  awk -v a="$(median "$1" "$3")" -v b="$(median "$2" "$3")" 'BEGIN { printf "%.2f", a / b }'
}

mkdir -p "$work/empty"
labels=(minimal minimal-text program many)
for l in "${labels[@]}"; do : > "$work/out-$l"; done
# Interleaved: each round starts every program once, so a slow stretch of the shared
# machine falls on all of them alike.
for _ in $(seq 1 "$runs"); do
  run minimal Minimal "$work/empty" "$build/bench/minimal_window"
  run minimal-text Minimal "$work/empty" "$build/bench/minimal_window" text
  run program Biorhythm "$work/empty" "$build/quorvelant"
  run many Biorhythm "$work/many" "$build/quorvelant"
done

echo "medians of $runs interleaved runs; first frame = first damage of the window after it is mapped"
row='%-14s %7s %13s %7s %9s  %14s %11s %9s  %12s %9s\n'
printf "$row" "" "map ms" "1st frame ms" "cpu ms" "peak MiB" \
  "frame/minimal" "frame/text" "cpu/text" "mem/minimal" "mem/text"
for l in "${labels[@]}"; do
  printf "$row" "$l" "$(median "$l" map_ms)" "$(median "$l" frame_ms)" "$(median "$l" cpu_ms)" \
    "$(awk -v k="$(median "$l" peak_rss_kb)" 'BEGIN { printf "%.1f", k / 1024 }')" \
    "$(ratio "$l" minimal frame_ms)" "$(ratio "$l" minimal-text frame_ms)" "$(ratio "$l" minimal-text cpu_ms)" \
    "$(ratio "$l" minimal peak_rss_kb)" "$(ratio "$l" minimal-text peak_rss_kb)"
done
echo "targets: first frame within 1.10x the labelled window (frame/text), peak memory within 1.25x the bare one (mem/minimal)"
