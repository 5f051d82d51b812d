#!/bin/sh
# Installs Orvella into a temporary prefix whose path needs quoting and checks the desktop integration
# there: the desktop entry and the AppStream metainfo pass the validators that desktops and software
# centres apply, the entry's Exec line names the installed launcher, and its icon is installed in the
# hicolor theme with every picture in the folder of its own size; the copyright file is in Debian's
# machine-readable form.
#   sh desktop-files.sh BUILD_DIR APP_ID
set -eu

build=$1
app_id=$2
cmake=${CMAKE_COMMAND:-cmake}

for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed (Debian packages desktop-file-utils and appstream;" \
            "scripts/install-deps installs them)"
        exit 77
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/orvella-desktop-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

prefix="$work/pre fix's \$HOME"
"$cmake" --install "$build" --prefix "$prefix" --component orvella >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }

desktop="$prefix/share/applications/$app_id.desktop"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
[ -f "$desktop" ] || fail "no desktop entry at $desktop"
[ -f "$metainfo" ] || fail "no metainfo at $metainfo"

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
# The metainfo, and across the installed tree, that its launchable desktop entry is there. Warnings count
# as failures too: software centres drop or demote such entries.
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli rejects the metainfo in $prefix"

# The Exec value, undoing the file's string escapes and then the quoting of the one argument.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
program=$(printf '%s\n' "$exec_line" | sed -e 's/\\\\/\\/g')
case $program in
\"*\") program=$(printf '%s\n' "$program" | sed -e 's/^"//' -e 's/"$//' -e 's/\\\(.\)/\1/g') ;;
esac
[ "$program" = "$prefix/bin/orvella" ] || fail "Exec=$exec_line names '$program', not the launcher $prefix/bin/orvella"
[ -x "$program" ] || fail "the Exec program $program is not executable"

icon=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon" = "$app_id" ] || fail "Icon=$icon is not the application id $app_id"

# Each icon must be a PNG as large as the folder it sits in says; the theme picks by folder.
found=0
for png in "$prefix"/share/icons/hicolor/*/apps/"$app_id".png; do
    [ -f "$png" ] || continue
    found=$((found + 1))
    folder=$(basename "$(dirname "$(dirname "$png")")")
    magic=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
    [ "$magic" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
    # shellcheck disable=SC2046 # eight numbers, split on purpose
    set -- $(od -An -tu1 -j16 -N8 "$png")
    width=$(($1 * 16777216 + $2 * 65536 + $3 * 256 + $4))
    height=$(($5 * 16777216 + $6 * 65536 + $7 * 256 + $8))
    [ "${width}x$height" = "$folder" ] || fail "$png is ${width}x$height but sits in $folder"
done
[ "$found" -gt 0 ] || fail "no $app_id.png installed in the hicolor theme"
[ -f "$prefix/share/icons/hicolor/48x48/apps/$app_id.png" ] || fail "no 48x48 icon, the size every desktop asks for"

# The licences, in Debian's machine-readable form: paragraphs of fields with indented continuation
# lines, no blank line inside a licence text, and every licence a Files paragraph names given in full
# in a paragraph of its own.
copyright="$prefix/share/doc/orvella/copyright"
[ -f "$copyright" ] || fail "no copyright file at $copyright"
[ "$(head -n 1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "$copyright does not say its format"
problem=$(awk '
    /^$/ { files = ""; licence = ""; first = 1; next }
    first && !/^[A-Za-z-]+:/ { print "line " NR " starts a paragraph without a field"; exit }
    !/^[A-Za-z-]+:/ && !/^[ \t]/ { print "line " NR " is neither a field nor indented"; exit }
    { first = 0 }
    /^Files:/ { files = 1 }
    /^License:/ { licence = $2; if (files) named[licence] = 1 }
    /^[ \t]/ && licence != "" && !files { given[licence] = 1 }
    END { for (l in named) if (!(l in given)) print "no text for the licence " l }
' "$copyright")
[ -z "$problem" ] || fail "$copyright: $problem"

echo "desktop files: valid; Exec, $found icons and the copyright file check out"
