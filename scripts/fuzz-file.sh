#!/usr/bin/env bash
# Builds the fuzz preset and fuzzes the reader of one file a player can edit or damage for SECONDS
# (default 15), from its corpus fuzz/corpus-NAME (seeds and every failing input found so far, all
# replayed by the normal test suite). Any crash, leak or timeout found is copied into that corpus
# and the script fails.
#
#   scripts/fuzz-file.sh prefs|language|replay [SECONDS]
set -euo pipefail

name="${1:?usage: scripts/fuzz-file.sh prefs|language|replay [SECONDS]}"
seconds="${2:-15}"
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
corpus="fuzz/corpus-$name"
[[ -d "$corpus" ]] || { echo "fuzz-file: no corpus $corpus" >&2; exit 2; }
source scripts/fuzz-lib.sh

# The fuzzer grows the first corpus folder: a scratch copy, so the repository keeps its seeds only.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus"
cp "$corpus"/* "$work/corpus/"
fuzz_run "fuzz-file ($name)" "${name}_fuzz" "$seconds" "$work" "$corpus" 65536 -dict=fuzz/json.dict -- "$work/corpus"
