#!/usr/bin/env bash
# Builds the Debian package from debian/ and checks it: its list of files is
# the expected one, lintian reports no errors, the desktop entry, the
# AppStream metadata and the manual page pass their validators, and the game
# starts from the packaged desktop entry under Xvfb (unpacked into a scratch
# directory, not installed). CI runs it.
#   tools/build-deb.sh
# The packages go one directory above the clone, as dpkg-buildpackage puts
# them; DEB_BUILD_OPTIONS=nocheck skips the test suite inside the build.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh package

version="$(dpkg-parsechangelog -S Version)"
arch="$(dpkg-architecture -qDEB_HOST_ARCH)"
deb="../sora_${version}_${arch}.deb"
changes="../sora_${version}_${arch}.changes"
app_id=io.github.mizuirosora.sora

echo "== every package the game's build and its test suite need is a build dependency"
# What tools/install-deps.sh installs for building the game and running the
# suite (which the package build runs) must be in debian/control too, or the
# package would build here and fail elsewhere.
declared="$(awk '/^Build-Depends:/ { listed = 1; sub(/^Build-Depends:/, ""); print; next }
                 /^[^ ]/ { listed = 0 } listed' debian/control |
            tr ',' '\n' | sed 's/[(<[].*//; s/[[:space:]]//g' | sed '/^$/d')"
undeclared=()
for package in $(tools/install-deps.sh --list test); do
  case "$package" in
    # Taken for granted by every Debian package build; brought by
    # libgtest-dev; for the benchmarks and xvfb-run, which the package build
    # does not use.
    build-essential | googletest | libbenchmark-dev | xauth) continue ;;
  esac
  grep -qx "$package" <<<"$declared" || undeclared+=("$package")
done
if [ ${#undeclared[@]} -gt 0 ]; then
  echo "error: add to Build-Depends in debian/control: ${undeclared[*]}" >&2
  exit 1
fi

echo "== dpkg-buildpackage -us -uc -b"
dpkg-buildpackage -us -uc -b
# Leave no build products in the clone.
debian/rules clean >/dev/null

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

echo "== the files of $deb"
expected="$scratch/expected"
cat >"$expected" <<LIST
/usr/games/sora
/usr/share/applications/$app_id.desktop
/usr/share/doc/sora/CREDITS.md
/usr/share/doc/sora/changelog.gz
/usr/share/doc/sora/copyright
/usr/share/icons/hicolor/128x128/apps/$app_id.png
/usr/share/icons/hicolor/16x16/apps/$app_id.png
/usr/share/icons/hicolor/24x24/apps/$app_id.png
/usr/share/icons/hicolor/256x256/apps/$app_id.png
/usr/share/icons/hicolor/32x32/apps/$app_id.png
/usr/share/icons/hicolor/48x48/apps/$app_id.png
/usr/share/icons/hicolor/512x512/apps/$app_id.png
/usr/share/icons/hicolor/64x64/apps/$app_id.png
/usr/share/lintian/overrides/sora
/usr/share/man/man6/sora.6.gz
/usr/share/metainfo/$app_id.metainfo.xml
LIST
# Regular files only (the directories follow from them), without the leading dot.
dpkg-deb --fsys-tarfile "$deb" | tar -t -v | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' |
  LC_ALL=C sort >"$scratch/actual"
if ! diff -u "$expected" "$scratch/actual"; then
  echo "error: the package's files differ from the expected list (- expected, + packaged)" >&2
  exit 1
fi
echo "as expected: $(wc -l <"$expected") files"
dpkg-deb --field "$deb" Depends

echo "== lintian"
# Every warning is shown; only an error fails the check.
lintian --fail-on error --display-level ">=pedantic" "$changes"

echo "== the validators on the packaged files"
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
# No network here: the URLs of the metadata cannot be fetched.
appstreamcli validate-tree --no-net --pedantic "$root"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/sora.6.gz" >/dev/null
zcat "$root/usr/share/man/man6/sora.6.gz" | groff -man -wall -z

echo "== the packaged desktop entry starts the game under Xvfb"
exec_line="$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$app_id.desktop")"
# The entry names /usr/games/sora; run the unpacked copy in its place, for
# five seconds of frames, with a scratch home for the save.
command_line="${exec_line//\"\/usr\/games\/sora\"/\"$root/usr/games/sora\"}"
mkdir -p "$scratch/home"
HOME="$scratch/home" XDG_DATA_HOME='' XDG_CONFIG_HOME='' \
  xvfb-run -a -s "-screen 0 1280x1024x24" sh -c "$command_line --frames 300"
[ -f "$scratch/home/.local/share/sora/save.sav" ] ||
  { echo "error: the game started from the desktop entry wrote no save" >&2; exit 1; }
echo "started from '$exec_line' and wrote its save in the home directory"
echo "== $deb is built and checked"
