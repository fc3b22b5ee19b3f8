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
source scripts/fuzz-lib.sh

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" fuzz/content-regressions
cp content/*.json "$work/corpus/"
for f in content/sounds/*.json; do cp "$f" "$work/corpus/sound_$(basename "$f")"; done
fuzz_run fuzz-content content_reader_fuzz "$seconds" "$work" fuzz/content-regressions 65536 \
  -dict=fuzz/json.dict -- "$work/corpus" fuzz/content-regressions
