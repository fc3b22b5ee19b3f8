#!/usr/bin/env bash
# Builds the fuzz preset and fuzzes the save file reader for SECONDS (default 60) from the seed
# corpus in fuzz/seeds and the regression corpus in fuzz/regressions. Any crash, leak or timeout
# it finds is copied into fuzz/regressions (replayed by the normal test suite) and the script fails.
#
#   scripts/fuzz-nrbf.sh [SECONDS]
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target nrbf_reader_fuzz

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/found" fuzz/regressions
cp fuzz/seeds/* "$work/corpus/"

status=0
./build/fuzz/fuzz/nrbf_reader_fuzz \
  -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/found/" "$work/corpus" fuzz/regressions || status=$?

shopt -s nullglob
found=("$work"/found/*)
if ((${#found[@]})); then
  cp "${found[@]}" fuzz/regressions/
  echo "fuzz-nrbf: ${#found[@]} failing input(s) copied into fuzz/regressions:" >&2
  for f in "${found[@]}"; do echo "  fuzz/regressions/$(basename "$f")" >&2; done
  exit 1
fi
if ((status != 0)); then
  echo "fuzz-nrbf: the fuzzer failed (exit $status)" >&2
  exit "$status"
fi
echo "fuzz-nrbf: no failures in ${seconds}s"
