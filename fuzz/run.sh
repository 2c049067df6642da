#!/bin/sh
# Runs every fuzz target of a fuzz build (build dir, seconds each) on its seed corpus in
# fuzz/corpus/NAME. New inputs go to a working corpus inside the build dir, a failing
# input to findings/ there; the tree's seeds are only read. Ends with a line per target
# (executions, corpus) and fails when any target found something.
set -u
dir=$(cd "$1" && pwd)
seconds=$2
seeds=$(cd "$(dirname "$0")" && pwd)/corpus
status=0
summary=""
mkdir -p "$dir/fuzz/findings"
for bin in "$dir"/fuzz/fuzz_*; do
  name=${bin##*/fuzz_}
  work=$dir/fuzz/corpus/$name
  log=$dir/fuzz/$name.log
  mkdir -p "$work"
  echo "== $name: $seconds s"
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
      -print_final_stats=1 -artifact_prefix="$dir/fuzz/findings/$name-" \
      "$work" "$seeds/$name" >"$log" 2>&1
  result=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  corpus=$(sed -n 's/.*DONE .*corp: \([0-9]*\/[0-9a-zA-Z]*\).*/\1/p' "$log")
  if [ $result -ne 0 ]; then
    tail -n 40 "$log"
    echo "$name: FOUND a failing input (above; saved under $dir/fuzz/findings)"
    status=1
    summary="$summary$name: failed after ${runs:-?} executions\n"
  else
    summary="$summary$name: ${runs:-?} executions, corpus ${corpus:-?}, no finding\n"
  fi
done
printf "%b" "$summary"
exit $status
