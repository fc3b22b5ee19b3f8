#!/usr/bin/env bash
# Builds the fuzz preset and fuzzes the content reader for SECONDS (default 20), starting from the
# game's own content files and the regression corpus in fuzz/content-regressions. Any crash, leak
# or timeout it finds is copied into fuzz/content-regressions (replayed by the normal test suite)
# and the script fails.
#
#   scripts/fuzz-content.sh [SECONDS]
set -euo pipefail

seconds="${1:-20}"
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target content_reader_fuzz

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/found" fuzz/content-regressions
cp content/*.json "$work/corpus/"
for f in content/sounds/*.json; do cp "$f" "$work/corpus/sound_$(basename "$f")"; done

status=0
./build/fuzz/fuzz/content_reader_fuzz \
  -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -dict=fuzz/json.dict -artifact_prefix="$work/found/" "$work/corpus" fuzz/content-regressions || status=$?

shopt -s nullglob
found=("$work"/found/*)
if ((${#found[@]})); then
  cp "${found[@]}" fuzz/content-regressions/
  echo "fuzz-content: ${#found[@]} failing input(s) copied into fuzz/content-regressions:" >&2
  for f in "${found[@]}"; do echo "  fuzz/content-regressions/$(basename "$f")" >&2; done
  exit 1
fi
if ((status != 0)); then
  echo "fuzz-content: the fuzzer failed (exit $status)" >&2
  exit "$status"
fi
echo "fuzz-content: no failures in ${seconds}s"
