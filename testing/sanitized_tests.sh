#!/bin/sh
# Runs the whole test suite of a sanitizer build (build dir, jobs). Every process writes its
# reports into one folder, so a report fails the run even where a test never looked at the
# exit code of the program that made it (a program in tmux, a death test's child).
set -u
dir=$(cd "$1" && pwd)
jobs=$2
reports=$dir/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
# verify_asan_link_order=0: the date tests preload libfaketime ahead of the ASan run time.
export ASAN_OPTIONS="log_path=$reports/asan:verify_asan_link_order=0:detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1:halt_on_error=1"
(cd "$dir" && ctest --output-on-failure -j "$jobs")
status=$?
if [ -n "$(ls -A "$reports")" ]; then
  for report in "$reports"/*; do
    echo "== $report"
    cat "$report"
  done
  echo "sanitizer reports found (above)"
  status=1
fi
exit $status
