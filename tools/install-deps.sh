#!/usr/bin/env bash
# Installs the Debian packages that building needs, when they are missing.
#   tools/install-deps.sh play   what building and running the game needs
#   tools/install-deps.sh test   that, plus the test suite's and benchmarks' needs
#   tools/install-deps.sh fuzz   that of play, plus clang with libFuzzer (tools/fuzz.sh)
#   tools/install-deps.sh package   that of test, plus the tools that build the Debian package
#                                and check it (tools/build-deb.sh)
#   tools/install-deps.sh --list PROFILE   prints the profile's packages, one a line
set -euo pipefail
list_only=false
if [ "${1:-}" = --list ]; then
  list_only=true
  shift
fi
profile="${1:-test}"
# liblz4-dev: the pictures are embedded as LZ4-compressed pixels.
packages=(build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
          libsdl2-mixer-dev libfontconfig-dev libx11-dev liblz4-dev)
# fonts-dejavu-core: the system face the text tests find through fontconfig.
test_packages=(googletest libgtest-dev libbenchmark-dev xvfb xauth fonts-dejavu-core)
case "$profile" in
  play) ;;
  test) packages+=("${test_packages[@]}") ;;
  fuzz) packages+=(clang libclang-rt-14-dev) ;;
  package) packages+=("${test_packages[@]}" debhelper dpkg-dev lintian appstream desktop-file-utils
                      man-db groff-base) ;;
  *) echo "usage: $0 [--list] [play|test|fuzz|package]" >&2; exit 2 ;;
esac
if $list_only; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  echo "error: these packages are missing and sudo is not available; install them as root:" >&2
  echo "  apt-get install ${missing[*]}" >&2
  exit 1
fi
"${as_root[@]}" apt-get update -qq
# env, because sudo drops the caller's environment.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
