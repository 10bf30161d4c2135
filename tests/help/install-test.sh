#!/bin/sh
# Installs the build into a staging folder (DESTDIR), once with the configured prefix and
# once with another, and checks what a Linux desktop expects to find there; the desktop
# entry, the metainfo and the manual pages are checked by their own tools when present.
#   install-test.sh CMAKE BUILD_DIR PREFIX HAS_DESKTOP_PROGRAM(0|1)
set -eu
cmake=$1 build=$2 prefix=$3 desktop=$4
stage=$(mktemp -d "${TMPDIR:-/tmp}/pulsarion-install-XXXXXX")
fail() { echo "install test: $*" >&2; exit 1; }

# An install rewrites the build's install_manifest.txt, which a real install's removal
# relies on: it is put back afterwards, under a lock that the other installing test
# takes as well.
manifest="$build/install_manifest.txt"
exec 9>"$build/.install-test.lock"
flock 9
saved=
if [ -f "$manifest" ]; then saved="$stage/manifest"; cp -p "$manifest" "$saved"; fi
restore() {
  if [ -n "$saved" ]; then cp -p "$saved" "$manifest"; else rm -f "$manifest"; fi
  rm -rf "$stage"
}
trap restore EXIT

DESTDIR="$stage/a" "$cmake" --install "$build" >/dev/null
root="$stage/a$prefix"
for file in \
    bin/pulsarion-bench \
    share/doc/pulsarion/PulsarionSUM \
    share/pulsarion/x-vnd.Kelvaris.Pulsarion.help \
    share/applications/pulsarion.desktop \
    share/metainfo/pulsarion.metainfo.xml \
    share/icons/hicolor/16x16/apps/pulsarion.png \
    share/icons/hicolor/48x48/apps/pulsarion.png \
    share/icons/hicolor/256x256/apps/pulsarion.png \
    share/icons/hicolor/scalable/apps/pulsarion.svg \
    share/man/man1/pulsarion.1 \
    share/man/man1/pulsarion-bench.1; do
  [ -f "$root/$file" ] || fail "$file is not installed under $root"
done
# Nothing lands outside the staging folder's prefix.
outside=$(cd "$stage/a" && find . -type f | grep -v "^.$prefix/" || true)
[ -z "$outside" ] || fail "installed outside the prefix: $outside"

# The installed programs run from there.
[ -x "$root/bin/pulsarion-bench" ] || fail "pulsarion-bench is not executable"
version=$("$root/bin/pulsarion-bench" --version)
case "$version" in "pulsarion-bench "*) ;; *) fail "pulsarion-bench --version said: $version" ;; esac
if [ "$desktop" = 1 ]; then
  [ -x "$root/bin/pulsarion" ] || fail "pulsarion is not installed"
  tail -c 65536 "$root/bin/pulsarion" | grep -q "kv:help" || fail "pulsarion carries no help"
fi

# The desktop entry names the program and icon that were installed.
grep -qx "Exec=pulsarion" "$root/share/applications/pulsarion.desktop" || fail "Exec"
grep -qx "Icon=pulsarion" "$root/share/applications/pulsarion.desktop" || fail "Icon"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/share/applications/pulsarion.desktop"
else
  echo "install test: desktop-file-validate not found (desktop-file-utils), entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  # The component is named after its desktop entry, pulsarion.desktop, not in reverse DNS.
  appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info \
    "$root/share/metainfo/pulsarion.metainfo.xml" >/dev/null ||
    fail "the metainfo does not validate"
fi
if command -v man >/dev/null; then
  for page in pulsarion pulsarion-bench; do
    warnings=$(LC_ALL=C MANWIDTH=80 man --warnings -l "$root/share/man/man1/$page.1" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page.1: $warnings"
  done
fi

# Another prefix, given at install time.
DESTDIR="$stage/b" "$cmake" --install "$build" --prefix /opt/pulsarion >/dev/null
[ -f "$stage/b/opt/pulsarion/share/doc/pulsarion/PulsarionSUM" ] || fail "--prefix is not honoured"
[ -x "$stage/b/opt/pulsarion/bin/pulsarion-bench" ] || fail "--prefix is not honoured for the programs"
echo "install test: installed and checked under $stage"
