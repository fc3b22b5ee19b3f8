#!/usr/bin/env bash
# Builds the fuzz preset and fuzzes the reader of one file a player can edit or damage for SECONDS
# (default 15), from its corpus fuzz/corpus-NAME (seeds and every failing input found so far, all
# replayed by the normal test suite). Any crash, leak or timeout found is copied into that corpus
# and the script fails.
#
#   scripts/fuzz-file.sh prefs|language [SECONDS]
set -euo pipefail

name="${1:?usage: scripts/fuzz-file.sh prefs|language [SECONDS]}"
seconds="${2:-15}"
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
corpus="fuzz/corpus-$name"
[[ -d "$corpus" ]] || { echo "fuzz-file: no corpus $corpus" >&2; exit 2; }

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${name}_fuzz"

# The fuzzer grows the first corpus folder: a scratch copy, so the repository keeps its seeds only.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/found"
cp "$corpus"/* "$work/corpus/"

status=0
"./build/fuzz/fuzz/${name}_fuzz" \
  -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -dict=fuzz/json.dict -artifact_prefix="$work/found/" "$work/corpus" || status=$?

shopt -s nullglob
found=("$work"/found/*)
if ((${#found[@]})); then
  cp "${found[@]}" "$corpus/"
  echo "fuzz-file: ${#found[@]} failing input(s) copied into $corpus:" >&2
  for f in "${found[@]}"; do echo "  $corpus/$(basename "$f")" >&2; done
  exit 1
fi
if ((status != 0)); then
  echo "fuzz-file: the fuzzer failed (exit $status)" >&2
  exit "$status"
fi
echo "fuzz-file ($name): no failures in ${seconds}s"
