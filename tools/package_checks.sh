#!/usr/bin/env bash
# The checks tools/check_package runs inside a fresh Debian 12, as root, with
# the package's .deb in /tmp/package: install it (its dependencies must come
# by themselves), run both programs from /usr/bin, then add the desktop's own
# tools (a virtual display, the MIME and desktop-entry tools, man, bash
# completion) and check the files the desktop reads. Screenshots go to
# /tmp/results. Prints one line per check; exits 1 when any failed.
set -uo pipefail
export DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 HOME=/root
cd /tmp
mkdir -p results work
failures=0

ok() { echo "ok    $*"; }
fail() { echo "FAIL  $*"; failures=$((failures + 1)); }

# check DESCRIPTION COMMAND...: the command must succeed; its output is shown
# indented either way.
check() {
    local description=$1
    shift
    local out status
    out=$("$@" 2>&1)
    status=$?
    if [ "$status" -eq 0 ]; then ok "$description"; else fail "$description (exit $status)"; fi
    [ -n "$out" ] && printf '%s\n' "$out" | head -n 12 | sed 's/^/        /'
    return "$status"
}

# expect DESCRIPTION WANTED COMMAND...: the command's first output line must be WANTED.
expect() {
    local description=$1 wanted=$2
    shift 2
    local got
    got=$("$@" 2>&1 | head -n 1)
    if [ "$got" = "$wanted" ]; then ok "$description: $got"; else fail "$description: got '$got', wanted '$wanted'"; fi
}

# The fonts on the system, to show that the check tools bring none of their own.
font_files() { find /usr/share/fonts -type f 2>/dev/null | sort; }

apt_install() { apt-get install -y -q --no-install-recommends "$@" </dev/null >/tmp/work/apt.log 2>&1 || { tail -n 20 /tmp/work/apt.log; return 1; }; }

echo "== the package"
deb=$(ls /tmp/package/tessel2_*.deb)
dpkg-deb -f "$deb" Package Version Installed-Size Depends | sed 's/^/        /'
apt-get update -q </dev/null >/tmp/work/apt.log 2>&1 || { fail "apt-get update"; tail /tmp/work/apt.log; exit 1; }
# Recommends are left out, so that only the package's Depends can bring what it needs.
if check "apt-get install --no-install-recommends $deb" apt_install "$deb"; then
    echo "        $(grep -c '^Setting up' /tmp/work/apt.log) packages set up"
else
    exit 1
fi

echo "== the programs from /usr/bin, before any other package is added"
sample=/usr/share/tessel2/samples/volcano.ts2
for elf in /usr/bin/tessel2 /usr/bin/tessel2-cli /usr/lib/*/tessel2/*.so; do
    if ldd "$elf" | grep -q 'not found'; then fail "ldd $elf: $(ldd "$elf" | grep 'not found' | tr -s '\t\n' '  ')"
    else ok "ldd $elf: every library found"; fi
done
version=$(dpkg-deb -f "$deb" Version)
expect "tessel2-cli --version" "tessel2-cli $version" /usr/bin/tessel2-cli --version
expect "tessel2 --version" "tessel2 $version" /usr/bin/tessel2 --version
check "tessel2-cli info $sample" /usr/bin/tessel2-cli info "$sample"
check "tessel2-cli relief $sample --azimuth 315 --altitude 45 -o work/relief.png" \
    /usr/bin/tessel2-cli relief "$sample" --azimuth 315 --altitude 45 -o work/relief.png &&
    cp work/relief.png results/relief.png
check "tessel2-cli histogram (the Qt module, text painted)" \
    /usr/bin/tessel2-cli histogram "$sample" --min 0 --max 700 --width 100 -o work/histogram.png &&
    cp work/histogram.png results/histogram.png
printf 'ncols 3\nnrows 2\nxllcorner 500000\nyllcorner 4000000\ncellsize 1000\n1 2 3\n4 5 6\n' >work/grid.asc
# UTM zone 54N, as an ESRI .prj beside the grid.
echo 'PROJCS["WGS_1984_UTM_Zone_54N",GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],PARAMETER["False_Easting",500000.0],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",141.0],PARAMETER["Scale_Factor",0.9996],PARAMETER["Latitude_Of_Origin",0.0],UNIT["Meter",1.0]]' >work/grid.prj
check "tessel2-cli import gdal work/grid.asc (the GDAL module)" /usr/bin/tessel2-cli import gdal work/grid.asc -o work/grid.ts2 &&
    check "  and the imported dataset reads" /usr/bin/tessel2-cli info work/grid.ts2
check "tessel2-cli convert to a GeoTIFF and back through GDAL" \
    bash -c '/usr/bin/tessel2-cli convert work/grid.ts2 -o work/grid.tif &&
             /usr/bin/tessel2-cli import gdal work/grid.tif -o work/back.ts2 && cmp <(tail -n +2 work/grid.ts2) <(tail -n +2 work/back.ts2)'
expect "tessel2-cli's message in Japanese under LANG=ja_JP.UTF-8" \
    'tessel2-cli: ファイル "/tmp/work/none.ts2" を読み込めません（ファイルまたはフォルダが見つかりません）。' \
    env LANG=ja_JP.UTF-8 /usr/bin/tessel2-cli info /tmp/work/none.ts2
expect "the same message in English under LANG=C.UTF-8" \
    "tessel2-cli: /tmp/work/none.ts2: cannot read file (No such file or directory)" \
    /usr/bin/tessel2-cli info /tmp/work/none.ts2
fonts_before=$(font_files)
echo "        fonts the package brought:"
font_files | sed 's/^/          /'

echo "== the desktop's tools (installed now, for the checks only)"
check "apt-get install the check tools" apt_install xvfb xauth xdotool imagemagick file xdg-utils libfile-mimeinfo-perl \
    shared-mime-info desktop-file-utils man-db bash-completion || exit 1
if [ "$(font_files)" = "$fonts_before" ]; then ok "the check tools brought no fonts"
else fail "the check tools brought fonts:"; diff <(echo "$fonts_before") <(font_files) | sed 's/^/        /'; fi

echo "== the window"
# Run under xvfb-run as "window.sh FILE NAME": the program opening FILE, a
# screenshot NAME.png of the screen, one with ファイル's menu open, one with
# the pointer over the Data View's first cell; prints the window's caption.
cat >work/window.sh <<'WINDOW'
/usr/bin/tessel2 "$1" >/tmp/work/tessel2.log 2>&1 &
program=$!
window=""
for _ in $(seq 60); do
    window=$(xdotool search --onlyvisible --name '^Tessel2' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.5
done
[ -n "$window" ] || { echo "no Tessel2 window"; cat /tmp/work/tessel2.log; exit 1; }
sleep 2
echo "caption: $(xdotool getwindowname "$window")"
import -window root "/tmp/results/$2.png"
# No window manager: the menu is opened by a click on its title.
xdotool mousemove 25 8 click 1
sleep 1
import -window root "/tmp/results/$2-menu.png"
xdotool key Escape mousemove 100 157
sleep 1
import -window root "/tmp/results/$2-status.png"
kill "$program"
wait "$program" 2>/dev/null
grep -v XDG_RUNTIME_DIR /tmp/work/tessel2.log
WINDOW
shown() {  # shown FILE NAME CAPTION: the window opened FILE and shows CAPTION
    local out
    out=$(xvfb-run -a -s "-screen 0 1280x1024x24" bash work/window.sh "$1" "$2" 2>&1)
    if grep -qxF "caption: $3" <<<"$out"; then ok "tessel2 $1 under Xvfb: results/$2*.png"
    else fail "tessel2 $1 under Xvfb: wanted the caption '$3'"; fi
    sed 's/^/        /' <<<"$out"
}
shown "$sample" window "Tessel2 [volcano.ts2]"
# A GeoTIFF opens through the GDAL import, in the GDAL module.
shown /tmp/work/grid.tif window-geotiff "Tessel2 [grid.ts2]"

echo "== the files the desktop reads"
check "update-mime-database /usr/share/mime" update-mime-database /usr/share/mime
cp "$sample" work/some.ts2
expect "xdg-mime query filetype work/some.ts2" application/x-tessel2 xdg-mime query filetype work/some.ts2
# The first bytes tell a data file whatever its name.
cp "$sample" work/renamed.dat
expect "the same file named .dat, by its first bytes" application/x-tessel2 mimetype --brief --magic-only work/renamed.dat
expect "xdg-mime query default application/x-tessel2" tessel2.desktop xdg-mime query default application/x-tessel2
check "desktop-file-validate /usr/share/applications/tessel2.desktop" desktop-file-validate /usr/share/applications/tessel2.desktop
# ﾍﾙﾌﾟ > 使い方 opens this page; its pictures lie beside it.
check "the user's guide and every picture it shows" bash -c '
    guide=/usr/share/doc/tessel2/guide
    [ "$(file --brief --mime-type $guide/index.html)" = text/html ] || { echo "no page $guide/index.html"; exit 1; }
    pictures=$(grep -o "src=\"[^\"]*\"" $guide/index.html | cut -d\" -f2)
    [ -n "$pictures" ] || { echo "the page shows no picture"; exit 1; }
    for picture in $pictures; do
        type=$(file --brief --mime-type "$guide/$picture" 2>&1); echo "$picture: $type"
        [ "$type" = image/png ] || exit 1
    done' && cp -r /usr/share/doc/tessel2/guide results/guide
check "man tessel2-cli renders" bash -c 'out=$(MANWIDTH=80 man -P cat tessel2-cli 2>&1) && [ -n "$out" ] && ! grep -q "warning" <<<"$out" && head -n 8 <<<"$out"'
check "man tessel2 renders" bash -c 'out=$(MANWIDTH=80 man -P cat tessel2 2>&1) && [ -n "$out" ] && ! grep -q "warning" <<<"$out" && head -n 4 <<<"$out"'
# What bash offers after "tessel2-cli re" and after "tessel2-cli relief --az".
check "bash completion loads and completes" bash -c '
    source /usr/share/bash-completion/bash_completion
    _completion_loader tessel2-cli
    complete -p tessel2-cli || exit 1
    offer() { COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}; COMPREPLY=()
              _tessel2_cli tessel2-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"; echo "$* -> ${COMPREPLY[*]}"; }
    subcommands=$(offer tessel2-cli re); echo "$subcommands"
    options=$(offer tessel2-cli relief --az); echo "$options"
    grep -q "relief" <<<"$subcommands" && grep -q -- "--azimuth" <<<"$options"'

echo
if [ "$failures" -eq 0 ]; then echo "every check passed"; else echo "$failures check(s) failed"; fi
[ "$failures" -eq 0 ]
