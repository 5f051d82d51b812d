#!/bin/sh
# Installs Orvella into a temporary prefix and starts it the way its desktop entry does, through the
# installed launcher, with a temporary HOME, offscreen. Each launch runs the real program and is
# stopped once it is up. Checks that:
#   - her folder is created (private to her), filled with the installed content, and Orvella runs in it;
#   - her files are never overwritten: a saved date and a picture of her own survive the next launch;
#   - an update of the installed content brings changed and new files over and carries her saved date
#     into the new Data.prd, whatever shape her entry and the new file have;
#   - an update that fails half way leaves her Data.prd as it was, and the next launch finishes it;
#   - nothing under the prefix is ever written.
#   sh launcher.sh BUILD_DIR
set -eu

build=$(cd "$1" && pwd)
cmake=${CMAKE_COMMAND:-cmake}
work=$(mktemp -d "${TMPDIR:-/tmp}/orvella-launcher-test.XXXXXX")
pid=''
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || :
        wait "$pid" 2>/dev/null || :
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM
# Whatever a launch might create relative to where it starts stays in here.
cd "$work"

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

# A prefix that needs quoting everywhere it is written down.
prefix="$work/pre fix's"
"$cmake" --install "$build" --prefix "$prefix" --component orvella >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
launcher="$prefix/bin/orvella"
binary=$(readlink -f "$prefix/libexec/orvella/orvella")
content="$prefix/share/orvella/Data"
manifest="$prefix/share/orvella/content.sha256"
[ -x "$launcher" ] || fail "no launcher at $launcher"
(cd "$content" && sha256sum --check --quiet "$manifest") || fail "content.sha256 does not match the installed content"
cp "$content/Data.prd" "$work/shipped.prd"

date_text='14 Mar 2026'
CR=$(printf '\r')

# The prefix as a listing of every entry (type, mode, size, time) and every file's checksum.
prefix_listing() {
    (cd "$prefix" && find . -printf '%y %m %s %T@ %p\n' | LC_ALL=C sort &&
        find . -type f -exec sha256sum {} + | LC_ALL=C sort)
}
mark_prefix() {
    prefix_listing >"$work/prefix.listing"
}

# Ships new content as a package update would: the files, then their checksums.
ship() {
    (cd "$content" && sha256sum Data.prd week*.jpg >"$manifest")
    mark_prefix
}

# Whether process $1 is still running (an ended child stays a zombie until it is waited for).
running() {
    state=$(sed -n 's/^State:[[:space:]]*\(.\).*/\1/p' "/proc/$1/status" 2>/dev/null || :)
    [ -n "$state" ] && [ "$state" != Z ]
}

# launch EXPECTED_FOLDER [VAR=value...]: runs the launcher in the background with the given environment
# (XDG_DATA_HOME unset unless given), waits until it has become the installed program running in
# EXPECTED_FOLDER, lets it start up, and stops it. Its messages are left in $work/stderr.
launch() {
    expected=$1
    shift
    env -u XDG_DATA_HOME "$@" "$launcher" >"$work/stdout" 2>"$work/stderr" &
    pid=$!
    tries=0
    while [ "$(readlink "/proc/$pid/exe" 2>/dev/null || :)" != "$binary" ]; do
        if ! running "$pid"; then
            cat "$work/stderr" >&2
            pid=''
            fail "the launcher ended without starting Orvella"
        fi
        tries=$((tries + 1))
        [ "$tries" -lt 600 ] || fail "Orvella did not start within a minute"
        sleep 0.1
    done
    cwd=$(readlink "/proc/$pid/cwd")
    [ "$cwd" = "$expected" ] || fail "Orvella runs in $cwd, not in $expected"
    sleep 1
    running "$pid" || { cat "$work/stderr" >&2; fail "Orvella ended right after starting"; }
    kill "$pid"
    wait "$pid" 2>/dev/null || :
    pid=''
    prefix_listing | cmp -s - "$work/prefix.listing" || {
        prefix_listing | diff "$work/prefix.listing" - >&2 || :
        fail "something under the prefix was written"
    }
}

no_launcher_messages() {
    if grep '^orvella:' "$work/stderr" >&2; then
        fail "the launcher complained"
    fi
}

# same FILE EXPECTED WHAT
same() {
    cmp -s "$1" "$2" || fail "$3"
}

# The installed Data.prd with its saved-date entry set to $1.
shipped_with_date() {
    sed "s/^Value=$CR\$/Value=$1$CR/" "$content/Data.prd"
}

no_leftovers() {
    leftovers=$(find "$1" -name '.orvella-new.*')
    [ -z "$leftovers" ] || fail "temporary files left behind: $leftovers"
}

grep -q "^Value=$CR\$" "$content/Data.prd" || fail "the shipped Data.prd has no empty Value= line to work with"

# A data file that cannot be read must stop an update, never count as one without a saved date.
cp "$content/Data.prd" "$work/target.prd"
if "$prefix/libexec/orvella/orvella-carry-date" "$work/no such file" "$work/target.prd" 2>/dev/null; then
    fail "orvella-carry-date succeeded on a data file it cannot read"
fi
same "$work/target.prd" "$content/Data.prd" "orvella-carry-date changed its target after failing"
mark_prefix

# --- First launch: her folder is made and seeded, under ~/.local/share when XDG_DATA_HOME is unset or
# relative (invalid), else under XDG_DATA_HOME.
for row in "unset|" "relative|XDG_DATA_HOME=relative/data" "set|XDG_DATA_HOME=$work/xdg data"; do
    name=${row%%|*}
    setting=${row#*|}
    home="$work/home-$name"
    mkdir "$home"
    case $name in
    set) mine="$work/xdg data/orvella" ;;
    *) mine="$home/.local/share/orvella" ;;
    esac
    if [ -n "$setting" ]; then
        launch "$mine" HOME="$home" "$setting"
    else
        launch "$mine" HOME="$home"
    fi
    no_launcher_messages
    while read -r _ file; do
        same "$mine/Data/$file" "$content/$file" "$name: Data/$file was not seeded from the installed content"
    done <"$manifest"
    same "$mine/.installed-content.sha256" "$manifest" "$name: the content record is not the installed one"
    [ "$(stat -c %a "$mine")" = 700 ] || fail "$name: $mine is not private to her"
    [ "$(stat -c %a "$mine/Data")" = 700 ] || fail "$name: $mine/Data is not private to her"
    [ "$name" != set ] || [ -z "$(ls -A "$home")" ] || fail "with XDG_DATA_HOME set, HOME got: $(ls -A "$home")"
done
[ ! -e "$work/relative" ] || fail "a relative XDG_DATA_HOME was followed"

# --- Her files are hers: a saved date, a picture she replaced and a file of her own survive a launch.
home="$work/home-unset"
mine="$home/.local/share/orvella"
shipped_with_date "$date_text" >"$mine/Data/Data.prd"
cp "$content/week20.jpg" "$mine/Data/week10.jpg"
echo "my notes" >"$mine/Data/notes.txt"
cp -p "$mine/Data/Data.prd" "$work/saved.prd"
launch "$mine" HOME="$home"
no_launcher_messages
same "$mine/Data/Data.prd" "$work/saved.prd" "her saved date did not survive a second launch"
same "$mine/Data/week10.jpg" "$content/week20.jpg" "her own week10.jpg was overwritten"

# --- Content update: changed texts, a changed picture, a new picture.
sed -i 's/folic acid/folic acid (updated)/' "$content/Data.prd"
cp "$content/week13.jpg" "$content/week12.jpg"
cp "$content/week40.jpg" "$content/week41.jpg"
ship
launch "$mine" HOME="$home"
no_launcher_messages
shipped_with_date "$date_text" >"$work/expected.prd"
same "$mine/Data/Data.prd" "$work/expected.prd" "after the update, Data.prd is not the new content with her date"
same "$mine/Data/week12.jpg" "$content/week12.jpg" "the changed week12.jpg was not brought over"
same "$mine/Data/week41.jpg" "$content/week41.jpg" "the new week41.jpg was not added"
same "$mine/Data/week10.jpg" "$content/week20.jpg" "her own week10.jpg was overwritten by an update that did not change it"
[ "$(cat "$mine/Data/notes.txt")" = "my notes" ] || fail "her notes.txt was touched"
same "$mine/.installed-content.sha256" "$manifest" "the record does not follow the update"
no_leftovers "$mine"

# --- An update that fails half way (a rename refused, or a copy cut short as on a full disk) leaves her
# Data.prd and the record as they were, still starts Orvella, and is finished by the next launch.
fake="$work/fake-bin"
mkdir "$fake"
sed -i 's/(updated)/(updated twice)/' "$content/Data.prd"
ship
cp "$mine/Data/Data.prd" "$work/before.prd"
cp "$mine/.installed-content.sha256" "$work/before.record"
real_mv=$(command -v mv)
real_cp=$(command -v cp)
# shellcheck disable=SC2016 # the fakes expand their own arguments
for tool in mv cp; do
    rm -f "$fake"/*
    case $tool in
    mv) printf '#!/bin/sh\ncase $3 in */Data.prd) exit 1 ;; esac\nexec "%s" "$@"\n' "$real_mv" >"$fake/mv" ;;
    cp) printf '#!/bin/sh\ncase $1 in */Data.prd) head -c 100 "$1" >"$2"; exit 1 ;; esac\nexec "%s" "$@"\n' "$real_cp" >"$fake/cp" ;;
    esac
    chmod +x "$fake/$tool"
    launch "$mine" HOME="$home" PATH="$fake:$PATH"
    grep -q '^orvella: could not update' "$work/stderr" || fail "failing $tool: the launcher did not say the update failed"
    same "$mine/Data/Data.prd" "$work/before.prd" "failing $tool: her Data.prd changed"
    same "$mine/.installed-content.sha256" "$work/before.record" "failing $tool: the record moved on"
    no_leftovers "$mine"
done
launch "$mine" HOME="$home"
no_launcher_messages
shipped_with_date "$date_text" >"$work/expected.prd"
same "$mine/Data/Data.prd" "$work/expected.prd" "the launch after a failed update did not finish it"
same "$mine/.installed-content.sha256" "$manifest" "the record does not follow the finished update"

# --- How her entry is carried into new content, by the data file's rules. Each row: her Data.prd
# (made from the shipped one), the new Data.prd shipped, and what her Data.prd must become.
her_date() { sed "s/^Value=$CR\$/Value=$date_text$CR/" "$work/shipped.prd"; }
her_empty() { cat "$work/shipped.prd"; }
her_lf_other_case() { her_date | sed -e "s/$CR\$//" -e 's/^\[LastPeriodDate\]$/  [ lastperioddate ]/' -e 's/^Value=/VALUE  =  /'; }
her_no_entry() { sed "/^\[LastPeriodDate\]/,/^Value=/d" "$work/shipped.prd"; }
new_texts() { sed 's/folic acid/folic acid (new)/' "$work/shipped.prd"; }
new_with_date() { sed "s/^Value=$CR\$/Value=1 Jan 2020$CR/" "$work/shipped.prd"; }
new_without_entry() { sed "/^\[LastPeriodDate\]/,/^Value=/d" "$work/shipped.prd"; }
expect_texts_with_date() { new_texts | sed "s/^Value=$CR\$/Value=$date_text$CR/"; }
expect_texts() { new_texts; }
expect_empty() { cat "$work/shipped.prd"; }
expect_appended() { new_without_entry; printf '[LastPeriodDate]\r\nValue=%s\r\n' "$date_text"; }

i=0
for row in \
    "saved date|her_date|new_texts|expect_texts_with_date" \
    "entry in LF lines, other case and blanks|her_lf_other_case|new_texts|expect_texts_with_date" \
    "empty saved value replaces the shipped one|her_empty|new_with_date|expect_empty" \
    "no saved entry takes the new file as it is|her_no_entry|new_texts|expect_texts" \
    "new file without the entry gets it appended|her_date|new_without_entry|expect_appended"; do
    name=${row%%|*}
    rest=${row#*|}
    her=${rest%%|*}
    rest=${rest#*|}
    new=${rest%%|*}
    expect=${rest#*|}

    i=$((i + 1))
    home="$work/carry-$i"
    mine="$home/.local/share/orvella"
    mkdir "$home"
    cp "$work/shipped.prd" "$content/Data.prd"
    ship
    launch "$mine" HOME="$home"
    $her >"$mine/Data/Data.prd"
    $new >"$content/Data.prd"
    ship
    launch "$mine" HOME="$home"
    no_launcher_messages
    $expect >"$work/expected.prd"
    if ! cmp -s "$mine/Data/Data.prd" "$work/expected.prd"; then
        diff "$work/expected.prd" "$mine/Data/Data.prd" >&2 || :
        fail "$name: her Data.prd is not as expected"
    fi
done

echo "launcher: all checks passed"
