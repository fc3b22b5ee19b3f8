# Sourced by the fuzz scripts: builds one fuzz target and runs it, keeping what it finds.
#
#   fuzz_run LABEL TARGET SECONDS WORK KEEP MAX_LEN [FLAG...] -- CORPUS...
#
# Builds TARGET in the fuzz preset and fuzzes it for SECONDS from the CORPUS folders (the first one
# grows, so pass a scratch copy in WORK). Failing inputs are copied into KEEP, which the normal test
# suite replays, and the caller's script fails; LABEL names the run in its messages.
fuzz_run() {
  local label="$1" target="$2" seconds="$3" work="$4" keep="$5" max_len="$6"
  shift 6
  local flags=()
  while (($#)) && [[ "$1" != -- ]]; do flags+=("$1"); shift; done
  shift

  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz --target "$target"
  mkdir -p "$work/found" "$keep"

  local status=0
  "./build/fuzz/fuzz/$target" \
    -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "${flags[@]}" -artifact_prefix="$work/found/" "$@" || status=$?

  shopt -s nullglob
  local found=("$work"/found/*)
  if ((${#found[@]})); then
    cp "${found[@]}" "$keep/"
    echo "$label: ${#found[@]} failing input(s) copied into $keep:" >&2
    for f in "${found[@]}"; do echo "  $keep/$(basename "$f")" >&2; done
    exit 1
  fi
  if ((status != 0)); then
    echo "$label: the fuzzer failed (exit $status)" >&2
    exit "$status"
  fi
  echo "$label: no failures in ${seconds}s"
}
