#!/bin/sh
# Makes a demo drive under the build directory, with the VGA and monochrome driver files and
# a reminder file holding one reminder due today and one that is not, and runs daymind there.
# The due reminder's own text says how to dismiss it, since the reminder screen covers the
# whole terminal. Usage: demo_drive.sh [BUILD_DIR [DRIVE_DIR]]
set -e
build=${1:-build}
drive=${2:-$build/demo-drive}
bin=$(cd "$build/bin" && pwd)
mkdir -p "$drive"
cp "$bin/EGAVGA.BGI" "$bin/HERC.BGI" "$drive/"
month=$(date +%-m)
day=$(date +%-d)
other=$(( month % 12 + 1 ))
printf 'daymind demo: press Enter to dismiss\r\n%s\r\n%s\r\nnot today\r\n%s\r\n%s\r\n' \
  "$month" "$day" "$other" "$day" > "$drive/data.dat"
echo "daymind on the demo drive $drive: press Enter to dismiss the reminder."
cd "$drive"
exec "$bin/daymind"
