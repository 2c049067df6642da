#!/bin/sh
# Installs the Debian packages of the named sections of .ci/packages that are missing.
# Usage: install_packages.sh SECTION...   (build, test, fuzz)
# Nothing is installed in a package build (DEB_BUILD_OPTIONS set) or where there is no
# apt-get: the build then goes on and a test whose tool is missing is skipped by name.
# As root apt-get installs; otherwise through `sudo -n` where that works without a password;
# else this stops with the one apt-get line that is needed.
set -eu
list=${DAYMIND_PACKAGES:-$(dirname "$0")/packages}

[ -z "${DEB_BUILD_OPTIONS+set}" ] || exit 0
command -v apt-get >/dev/null 2>&1 && command -v dpkg-query >/dev/null 2>&1 || exit 0

# The packages of the sections asked for, comments and blank lines left out.
wanted=$(awk -v sections=" $* " '
  { sub(/#.*/, ""); gsub(/[[:space:]]+/, "") }
  /^\[.*\]$/ { section = substr($0, 2, length($0) - 2); next }
  $0 != "" && index(sections, " " section " ") { print }' "$list")
[ -n "$wanted" ] || exit 0

# One query for all of them; a package dpkg does not know is missing too.
# shellcheck disable=SC2086
installed=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' $wanted 2>/dev/null |
            awk '$1 == "installed" { print $2 }') || true
missing=$(printf '%s\n' $wanted | grep -vxF "$installed" | tr '\n' ' ' | sed 's/ $//') || true
[ -n "$missing" ] || exit 0

if [ "$(id -u)" = 0 ]; then
  as_root=
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root="sudo -n"
else
  prefix=
  command -v sudo >/dev/null 2>&1 && prefix="sudo "
  echo "missing Debian packages; install them with:" >&2
  echo "    ${prefix}apt-get install $missing" >&2
  exit 1
fi
echo "installing: $missing"
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
