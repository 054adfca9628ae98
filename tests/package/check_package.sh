#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks what a fresh
# Debian 12 gets from it: the files, the dependencies apt must pull, a valid
# menu entry, and a manual page that formats cleanly and documents every
# command corvane-dados knows.
#   check_package.sh BUILD-FOLDER
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "check_package: $*" >&2
    exit 1
}

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack failed"
fi
shopt -s nullglob
debs=("$work"/corvane_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one corvane_*.deb, found ${#debs[@]}"
deb=${debs[0]}

listed=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/corvane ./usr/bin/corvane-dados ./usr/libexec/corvane/start-in-home \
    ./usr/share/applications/corvane.desktop \
    ./usr/share/icons/hicolor/scalable/apps/corvane.svg \
    ./usr/share/man/man1/corvane-dados.1.gz; do
    grep -qxF "$file" <<<"$listed" || fail "the package lacks $file"
done
outside=$(grep -v -e '^\./$' -e '^\./usr/' <<<"$listed" || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6charts6 libzip4 libhpdf libcups2 libx11-6 \
    qt6-qpa-plugins fonts-liberation2 fonts-dejavu-core qt6-translations-l10n xdg-utils; do
    grep -q "\b$package" <<<"$depends" || fail "Depends lacks $package: $depends"
done
# "man corvane-dados" on a minimal system, where apt installs recommendations.
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q '\bman-db\b' <<<"$recommends" || fail "Recommends lacks man-db: $recommends"

root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/corvane.desktop" ||
    fail "invalid menu entry"
grep -qx 'Categories=Office;' "$root/usr/share/applications/corvane.desktop" ||
    fail "the menu entry is not in Office"
[ -x "$root/usr/libexec/corvane/start-in-home" ] || fail "the menu's starter is not executable"

page="$root/usr/share/man/man1/corvane-dados.1.gz"
warnings=$(zcat "$page" | LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z 2>&1)
[ -z "$warnings" ] || fail "the manual page formats with warnings: $warnings"
source=$(zcat "$page" | sed 's/\\-/-/g')
commands=$("$root/usr/bin/corvane-dados" ajuda | sed -n 's/^  \([a-z-]*\).*/\1/p')
[ -n "$commands" ] || fail "corvane-dados ajuda listed no command"
for command in $commands; do
    # Each command has an entry of its own, beginning with its synopsis.
    grep -qE "^\\\\fBcorvane-dados $command\\\\fR" <<<"$source" ||
        fail "the manual page lacks the command $command"
done
for code in 0 1 2; do
    grep -qxF ".B $code" <<<"$source" || fail "the manual page lacks the exit code $code"
done
grep -q '^30 23 \* \* \* corvane-dados backup ' <<<"$source" ||
    fail "the manual page lacks the nightly backup from cron"
echo "check_package: $(basename "$deb") ok"
