#!/bin/sh
# Makes a demo drive under the build directory, with the VGA driver file and a reminder file
# holding one reminder due today and one that is not, and runs daymind there.
set -e
build=${1:-build}
drive="$build/demo-drive"
mkdir -p "$drive"
cp "$build/bin/EGAVGA.BGI" "$drive/"
month=$(date +%-m)
day=$(date +%-d)
other=$(( month % 12 + 1 ))
printf 'Today is the day: daymind works!\r\n%s\r\n%s\r\nnot today\r\n%s\r\n%s\r\n' \
  "$month" "$day" "$other" "$day" > "$drive/data.dat"
echo "daymind on the demo drive $drive: press Enter to dismiss the reminder."
cd "$drive"
exec "../bin/daymind"
