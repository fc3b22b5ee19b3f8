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
source scripts/fuzz-lib.sh

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" fuzz/regressions
cp fuzz/seeds/* "$work/corpus/"
fuzz_run fuzz-nrbf nrbf_reader_fuzz "$seconds" "$work" fuzz/regressions 16384 -- "$work/corpus" fuzz/regressions
