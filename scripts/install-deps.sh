#!/usr/bin/env bash
# Installs the Debian packages a task needs, once: a second run with
# everything present does nothing, needs no network and no sudo.
#   install-deps.sh              what building and running need (packages.txt)
#   install-deps.sh test         that and what the tests need (packages-test-build.txt
#                                and packages-test.txt)
#   install-deps.sh test-build   that and what building the tests needs
#   install-deps.sh LIST...      that and the packages of each list file given
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists=("$here/packages.txt")
for a in "$@"; do
  case "$a" in
    test) lists+=("$here/packages-test-build.txt" "$here/packages-test.txt") ;;
    test-build) lists+=("$here/packages-test-build.txt") ;;
    *) lists+=("$a") ;;
  esac
done
mapfile -t pkgs < <(cat "${lists[@]}" | grep -v -e '^#' -e '^$')
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
  echo "Missing packages: ${missing[*]}"
  echo "Installing them with sudo (apt-get install)."
else
  echo "Installing: ${missing[*]}"
fi
# The package lists are fetched first only when one of the packages is
# unknown or the lists are more than a day old; an install that fails on
# lists gone stale fetches them and tries once more.
install() {
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
if ! apt-cache show --no-all-versions "${missing[@]}" >/dev/null 2>&1 ||
   [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*Packages*' -mmin -1440 2>/dev/null | head -1)" ]; then
  "${sudo[@]}" apt-get update -qq
  install
else
  install || { "${sudo[@]}" apt-get update -qq && install; }
fi
