#!/bin/sh
# Installs Orvella into a temporary prefix and starts it the way its desktop entry does, through the
# installed launcher, with a temporary HOME. Two launches run the real program offscreen; after them a
# stub that reports where it was started takes the program's place, so the launcher's file logic is
# tested without waiting for a window. Checks that:
#   - the content installed and its checksum list agree, 2x pictures included;
#   - her folder is created private to her, filled with the installed content, and Orvella runs in it;
#     a folder that someone else owns is refused, and so is a HOME that is not an absolute path; a link
#     in place of her folder or of its Data/, a folder above hers that others can change, are refused;
#   - her files are never overwritten: a saved date and a picture of her own survive the next launch;
#   - an update of the installed content brings changed and new files over and carries her saved date
#     into the new Data.prd, whatever shape her entry and the new file have;
#   - an update that fails half way, or that lands while a launch is copying, leaves her files whole and
#     is finished by the next launch, also when the older content is installed again meanwhile; what a
#     killed launch left behind is removed;
#   - a Data.prd that is her link to her own file stays a link, and the update goes into that file;
#   - nothing under the prefix is ever written.
# The cases with the files of another user (nobody) need root; elsewhere they are reported as skipped.
#   sh launcher.sh BUILD_DIR SOURCE_DIR
set -eu

build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
cmake=${CMAKE_COMMAND:-cmake}
# Unless TMPDIR says otherwise, the test works in memory where it can run programs there: the launcher
# flushes every file it copies to the disk, which a busy disk makes slow and no test can observe.
scratch=${TMPDIR:-/tmp}
if [ -z "${TMPDIR-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    probe=$(mktemp /dev/shm/orvella-launcher-probe.XXXXXX) &&
        printf '#!/bin/sh\n' >"$probe" && chmod 700 "$probe" && "$probe" 2>/dev/null && scratch=/dev/shm
    rm -f "$probe"
fi
work=$(mktemp -d "$scratch/orvella-launcher-test.XXXXXX")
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
# Whatever a launch might create relative to where it starts, or under a HOME a case forgot to set,
# stays in here.
cd "$work"
export HOME="$work/unused-home"

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

# Cases that need the files of another user, which only root can make.
as_root=false
[ "$(id -u)" -ne 0 ] || as_root=true
skipped=0
skip() {
    printf 'launcher: SKIPPED (needs root for the files of another user): %s\n' "$*"
    skipped=$((skipped + 1))
}

# A prefix that needs quoting everywhere it is written down.
prefix="$work/pre fix's"
"$cmake" --install "$build" --prefix "$prefix" --component orvella >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
launcher="$prefix/bin/orvella"
binary=$(readlink -f "$prefix/libexec/orvella/orvella")
carry_date="$prefix/libexec/orvella/orvella-carry-date"
content="$prefix/share/orvella/Data"
manifest="$prefix/share/orvella/content.sha256"
[ -x "$launcher" ] || fail "no launcher at $launcher"

# Every content file of the source tree is installed and listed, and nothing else is.
(cd "$source_dir/Data" && ls Data.prd pictures.ini week*.jpg) | LC_ALL=C sort >"$work/expected-names"
(cd "$content" && ls -A) | LC_ALL=C sort | cmp -s - "$work/expected-names" ||
    fail "the installed content is not Data.prd, the week pictures and their descriptions of $source_dir/Data"
sed 's/^[0-9a-f]*  //' "$manifest" | LC_ALL=C sort | cmp -s - "$work/expected-names" ||
    fail "content.sha256 does not list exactly the installed content"
(cd "$content" && sha256sum --check --quiet "$manifest") || fail "content.sha256 does not match the installed content"
cp "$content/Data.prd" "$work/shipped.prd"

date_text='14 Mar 2026'
CR=$(printf '\r')

# The prefix as a listing of every entry: type, mode, size, inode and change time (which no write can
# leave as it was). An unchanged tree lists in the same order.
prefix_listing() {
    find "$prefix" -printf '%y %m %s %i %C@ %P\n'
}
mark_prefix() {
    marked_prefix=$(prefix_listing)
}
check_prefix() {
    now=$(prefix_listing)
    [ "$now" = "$marked_prefix" ] || {
        printf '%s\n' "$marked_prefix" >"$work/prefix.marked"
        printf '%s\n' "$now" | diff "$work/prefix.marked" - >&2 || :
        fail "something under the prefix was written"
    }
}

# Ships new content as a package update would: the files, then their checksums. Before the test changes
# the installed content, check_prefix makes sure that the launches since the last shipment left it alone.
ship() {
    (cd "$content" && sha256sum Data.prd pictures.ini week*.jpg >"$manifest")
    mark_prefix
}

# launch VAR=value|-VAR... -- ARGUMENT...: becomes the launcher, with those variables set or (-VAR)
# unset, XDG_DATA_HOME and the display unset unless given, and its output in $work/stdout and
# $work/stderr. Run it in a subshell, or in the background.
launch() {
    unset XDG_DATA_HOME DISPLAY WAYLAND_DISPLAY
    while [ "$1" != -- ]; do
        case $1 in
        -*) unset "${1#-}" ;;
        *) export "${1?}" ;;
        esac
        shift
    done
    shift
    exec "$launcher" "$@" >"$work/stdout" 2>"$work/stderr"
}

no_launcher_messages() {
    if [ -s "$work/stderr" ] && grep '^orvella:' "$work/stderr" >&2; then
        fail "the launcher complained"
    fi
}

# same FILE EXPECTED WHAT
same() {
    cmp -s "$1" "$2" || fail "$3"
}

# seeded HOME: her folder as a first launch leaves it, for cases about what happens next.
seeded() {
    mkdir -p "$1/.local/share/orvella/Data"
    cp -p "$content"/* "$1/.local/share/orvella/Data/"
    cp "$manifest" "$1/.local/share/orvella/.installed-content.sha256"
}

# modes EXPECTED PATH...
modes() {
    expected=$1
    shift
    [ "$(stat -c %a "$@" | sort -u)" = "$expected" ] ||
        fail "not all of these have mode $expected: $(stat -c '%a %n' "$@" | tr '\n' ' ')"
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
if "$carry_date" "$work/no such file" "$work/target.prd" 2>/dev/null; then
    fail "orvella-carry-date succeeded on a data file it cannot read"
fi
same "$work/target.prd" "$content/Data.prd" "orvella-carry-date changed its target after failing"
mark_prefix

# --- The real program, offscreen: the launcher starts it in her folder, and it gets as far as its
# event loop there.

# Whether process $1 is still running (an ended child stays a zombie until it is waited for).
running() {
    state=''
    while read -r key value _; do
        if [ "$key" = State: ]; then
            state=$value
            break
        fi
    done 2>/dev/null <"/proc/$1/status"
    [ -n "$state" ] && [ "$state" != Z ]
}

# Whether Orvella, as process $1, has its window platform loaded and waits for events.
up() {
    [ "$(readlink "/proc/$1/exe" 2>/dev/null || :)" = "$binary" ] || return 1
    grep -q qoffscreen "/proc/$1/maps" 2>/dev/null || return 1
    case $(cat "/proc/$1/wchan" 2>/dev/null || :) in
    *poll* | *select*) return 0 ;;
    '' | 0) [ "$state" = S ] ;; # where it waits is hidden here; sleeping will do
    *) return 1 ;;
    esac
}

# run_real EXPECTED_FOLDER [VAR=value...]
run_real() {
    expected=$1
    shift
    launch QT_QPA_PLATFORM=offscreen "$@" -- &
    pid=$!
    tries=0
    until running "$pid" && up "$pid"; do
        if ! running "$pid"; then
            cat "$work/stderr" >&2
            pid=''
            fail "Orvella ended before it was up"
        fi
        tries=$((tries + 1))
        [ "$tries" -lt 1200 ] || fail "Orvella was not up within a minute"
        sleep 0.05
    done
    cwd=$(readlink "/proc/$pid/cwd")
    [ "$cwd" = "$expected" ] || fail "Orvella runs in $cwd, not in $expected"
    kill "$pid"
    wait "$pid" 2>/dev/null || :
    pid=''
    check_prefix
}

home="$work/home-real"
mine="$home/.local/share/orvella"
mkdir "$home"
run_real "$mine" HOME="$home"
no_launcher_messages
same "$mine/Data/Data.prd" "$content/Data.prd" "the first launch did not seed her Data.prd"

# With her saved date and new texts shipped, the real date helper carries her date over.
shipped_with_date "$date_text" >"$mine/Data/Data.prd"
sed -i 's/folic acid/folic acid (revised)/' "$content/Data.prd"
ship
run_real "$mine" HOME="$home"
no_launcher_messages
shipped_with_date "$date_text" >"$work/expected.prd"
same "$mine/Data/Data.prd" "$work/expected.prd" "after the update, Data.prd is not the new content with her date"
cp "$work/shipped.prd" "$content/Data.prd"
ship

# --- From here on a stub stands in for the program: it reports where it was started, with which
# arguments, and whether her folder was still locked by the launcher.
mv "$binary" "$work/orvella.real"
cat >"$binary" <<'EOF'
#!/bin/sh
printf 'cwd='
pwd -P
for arg; do printf 'arg=%s\n' "$arg"; done
exec 3<.
if flock -n 3; then echo lock=free; else echo lock=held; fi
EOF
chmod 755 "$binary"
mark_prefix

# start EXPECTED_FOLDER [VAR=value...]: runs the launcher with the given environment (XDG_DATA_HOME
# unset unless given) and checks that it started the program in EXPECTED_FOLDER with the arguments
# passed to it, and printed nothing else to standard output. Its messages are left in $work/stderr.
start() {
    expected=$1
    shift
    status=0
    (launch "$@" -- --first 'two words') || status=$?
    [ "$status" -eq 0 ] || { cat "$work/stderr" >&2; fail "the launcher ended with status $status"; }
    said=''
    while IFS= read -r line; do
        said="$said$line|"
    done <"$work/stdout"
    [ "$said" = "cwd=$expected|arg=--first|arg=two words|lock=free|" ] || {
        cat "$work/stderr" >&2
        fail "Orvella was not started in $expected, with its arguments and her folder unlocked: $said"
    }
}

# refused WHAT_IT_SAYS [VAR=value...]: the launcher refuses to start, and says why.
refused() {
    says=$1
    shift
    status=0
    (launch "$@" --) || status=$?
    [ "$status" -ne 0 ] || fail "the launcher went ahead where it should have said: $says"
    [ ! -s "$work/stdout" ] || fail "Orvella was started where the launcher should have said: $says"
    grep -q "^orvella: .*$says" "$work/stderr" || {
        cat "$work/stderr" >&2
        fail "the launcher did not say: $says"
    }
}

# Some 2x pictures, which must travel like the others.
check_prefix
cp "$content/week10.jpg" "$content/week10@2x.jpg"
ship

# --- Her folder is made and seeded at the first launch, under ~/.local/share when XDG_DATA_HOME is unset
# or relative (invalid), else under XDG_DATA_HOME; later launches find it there. An exported CDPATH
# sends her nowhere else.
mkdir -p "$work/decoy/orvella/Data"
for row in "unset|" "set|XDG_DATA_HOME=$work/xdg data" "relative|XDG_DATA_HOME=relative/data" \
    "cdpath|CDPATH=$work/decoy"; do
    name=${row%%|*}
    setting=${row#*|}
    home="$work/home-unset"
    mine="$home/.local/share/orvella"
    case $name in
    unset) mkdir "$home" ;;
    set)
        home="$work/home-set"
        mine="$work/xdg data/orvella"
        mkdir "$home"
        ;;
    esac
    if [ -n "$setting" ]; then
        start "$mine" HOME="$home" "$setting"
    else
        start "$mine" HOME="$home"
    fi
    no_launcher_messages
    (cd "$mine/Data" && sha256sum --check --quiet --strict "$manifest") ||
        fail "$name: Data/ was not seeded from the installed content"
    wide=$(find "$mine/Data" -type f ! -perm 600)
    [ -z "$wide" ] || fail "$name: copied files are not private to her: $wide"
    same "$mine/.installed-content.sha256" "$manifest" "$name: the content record is not the installed one"
    modes 700 "$mine" "$mine/Data"
    [ "$name" != set ] || [ -z "$(ls -A "$home")" ] || fail "with XDG_DATA_HOME set, HOME got: $(ls -A "$home")"
done
[ ! -e "$work/relative" ] || fail "a relative XDG_DATA_HOME was followed"
[ -z "$(find "$work/decoy" -type f)" ] || fail "CDPATH led the launcher into $work/decoy"

# --- Where there is no folder of her own to be had, Orvella does not start: HOME missing or relative
# (even a relative XDG_DATA_HOME does not help), and nothing appears where the launcher was started.
mkdir "$work/cwd"
for row in "HOME is not set|-HOME" "not an absolute path|HOME=relative/home" \
    "not an absolute path|HOME=-dash" "not an absolute path|HOME=-dash|XDG_DATA_HOME=-x"; do
    says=${row%%|*}
    settings=${row#*|}
    # shellcheck disable=SC2086 # one setting per |-separated field, none with blanks
    (cd "$work/cwd" && IFS='|' && refused "$says" $settings)
    [ -z "$(ls -A "$work/cwd")" ] || fail "a refused launch created: $(ls -A "$work/cwd")"
done

# Started from the desktop (a display, standard error not a terminal), the reason is shown there too.
fakes="$work/fakes"
mkdir "$fakes"
cat >"$fakes/zenity" <<'EOF'
#!/bin/sh
printf '%s\n' "$@" >"$ZENITY_LOG"
EOF
chmod +x "$fakes/zenity"
refused "not an absolute path" HOME=relative DISPLAY=:99 PATH="$fakes:$PATH" ZENITY_LOG="$work/zenity.log"
grep -q 'HOME (relative) is not an absolute path' "$work/zenity.log" ||
    fail "the reason was not shown on the desktop"
rm "$fakes/zenity"

# --- Her folders are made private at every start; a folder that someone else owns is refused, before
# anything is read from it or written to it.
home="$work/home-unset"
mine="$home/.local/share/orvella"
chmod 755 "$mine"
chmod 777 "$mine/Data"
start "$mine" HOME="$home"
modes 700 "$mine" "$mine/Data"

for planted in orvella orvella/Data; do
    if ! $as_root; then
        skip "$planted belonging to another user"
        continue
    fi
    shared="$work/shared"
    rm -rf "$shared"
    mkdir -p "$shared/orvella/Data"
    chmod 755 "$shared/orvella" "$shared/orvella/Data"
    chown nobody "$shared/$planted"
    cp -p "$content/Data.prd" "$shared/orvella/Data/Data.prd"
    before=$(cd "$shared" && find . -printf '%m %u %s %T@ %p\n' | LC_ALL=C sort)
    refused "$shared/$planted belongs to nobody, not to you" HOME="$home" XDG_DATA_HOME="$shared"
    after=$(cd "$shared" && find . -printf '%m %u %s %T@ %p\n' | LC_ALL=C sort)
    [ "$before" = "$after" ] || fail "$planted: the refused folder was changed"
done

# Everything under a folder, as a listing that any write changes.
listing() {
    (cd "$1" && find . -printf '%m %u %g %s %T@ %C@ %p %l\n' | LC_ALL=C sort)
}

# --- A symbolic link in place of her folder or of its Data/ is refused, wherever it leads and whoever
# made it, and nothing is written where it leads.
elsewhere="$work/elsewhere"
mkdir -p "$elsewhere/Data"
cp -p "$content/Data.prd" "$elsewhere/Data/Data.prd"
for row in "orvella|$elsewhere|me" "orvella/Data|$elsewhere/Data|me" "orvella|$elsewhere|nobody" \
    "orvella/Data|$elsewhere/Data|nobody"; do
    planted=${row%%|*}
    rest=${row#*|}
    target=${rest%%|*}
    maker=${rest#*|}
    if [ "$maker" = nobody ] && ! $as_root; then
        skip "$planted a link made by another user"
        continue
    fi
    links="$work/links"
    rm -rf "$links"
    mkdir -p "$links/orvella"
    chmod 1777 "$links"
    [ "$planted" != orvella ] || rmdir "$links/orvella"
    ln -s "$target" "$links/$planted"
    [ "$maker" = me ] || chown -h nobody "$links/$planted"
    before=$(listing "$elsewhere")
    refused "$links/$planted is in the way" HOME="$home" XDG_DATA_HOME="$links"
    [ "$(listing "$elsewhere")" = "$before" ] || fail "$planted, a link made by $maker: where it leads was changed"
done

# --- Her folder must be in a folder that nobody else can change (but root), or that is sticky and so
# keeps others from renaming her folder: else someone could swap hers for one of his while Orvella starts.
# A folder that her own private group may write to (a group of her name with no member but her, the
# usual setup under a umask of 002) is hers alone all the same.
private_group=false
case $(getent group "$(id -g)") in
"$(id -un):"*":$(id -g):" | "$(id -un):"*":$(id -g):$(id -un)") private_group=true ;;
esac
for row in "777|me|me|no" "1777|me|me|yes" "775|me|me|yes" "1777|nobody|me|no" "775|me|nogroup|no"; do
    mode=${row%%|*}
    rest=${row#*|}
    owner=${rest%%|*}
    rest=${rest#*|}
    group=${rest%%|*}
    accepted=${rest#*|}
    if [ "$owner$group" != meme ] && ! $as_root; then
        skip "a folder above hers that belongs to another user or group"
        continue
    fi
    if [ "$mode" = 775 ] && [ "$group" = me ] && ! $private_group; then
        echo "launcher: SKIPPED (her primary group is not a group of her own here): a folder above hers that it may write to"
        continue
    fi
    above="$work/above"
    rm -rf "$above"
    mkdir "$above"
    chmod "$mode" "$above"
    [ "$owner" = me ] || chown nobody "$above"
    [ "$group" = me ] || chgrp nogroup "$above"
    if [ "$accepted" = yes ]; then
        start "$above/orvella" HOME="$home" XDG_DATA_HOME="$above"
        no_launcher_messages
    else
        refused "$above/orvella is in $above, which others can change" HOME="$home" XDG_DATA_HOME="$above"
        [ -z "$(find "$above" -mindepth 1 ! -name orvella)" ] || fail "$mode $owner $group: something was put in $above"
    fi
done

# --- Her files are hers: a saved date, a picture she replaced and a file of her own survive a launch.
shipped_with_date "$date_text" >"$mine/Data/Data.prd"
cp "$content/week20.jpg" "$mine/Data/week10.jpg"
echo "my notes" >"$mine/Data/notes.txt"
cp -p "$mine/Data/Data.prd" "$work/saved.prd"
start "$mine" HOME="$home"
no_launcher_messages
same "$mine/Data/Data.prd" "$work/saved.prd" "her saved date did not survive a second launch"
same "$mine/Data/week10.jpg" "$content/week20.jpg" "her own week10.jpg was overwritten"

# --- Content update: changed texts, a changed picture, new pictures.
check_prefix
sed -i 's/folic acid/folic acid (updated)/' "$content/Data.prd"
cp "$content/week13.jpg" "$content/week12.jpg"
cp "$content/week40.jpg" "$content/week41.jpg"
cp "$content/week40.jpg" "$content/week40@2x.jpg"
ship
start "$mine" HOME="$home"
no_launcher_messages
shipped_with_date "$date_text" >"$work/expected.prd"
same "$mine/Data/Data.prd" "$work/expected.prd" "after the update, Data.prd is not the new content with her date"
same "$mine/Data/week12.jpg" "$content/week12.jpg" "the changed week12.jpg was not brought over"
same "$mine/Data/week41.jpg" "$content/week41.jpg" "the new week41.jpg was not added"
same "$mine/Data/week40@2x.jpg" "$content/week40@2x.jpg" "the new week40@2x.jpg was not added"
same "$mine/Data/week10.jpg" "$content/week20.jpg" "her own week10.jpg was overwritten by an update that did not change it"
[ "$(cat "$mine/Data/notes.txt")" = "my notes" ] || fail "her notes.txt was touched"
same "$mine/.installed-content.sha256" "$manifest" "the record does not follow the update"
modes 600 "$mine/Data/Data.prd" "$mine/Data/week12.jpg" "$mine/Data/week41.jpg"
no_leftovers "$mine"

# --- A Data.prd that is her link to her own file elsewhere stays a link: the update goes into the file
# it names, with her saved date. A link to a file of someone else is left alone, and so is that file.
cp "$content/Data.prd" "$work/current.prd"
for owner in me nobody; do
    if [ "$owner" = nobody ] && ! $as_root; then
        skip "her Data.prd a link to a file of another user"
        continue
    fi
    home="$work/home-link-$owner"
    mine="$home/.local/share/orvella"
    check_prefix
    cp "$work/shipped.prd" "$content/Data.prd"
    ship
    seeded "$home"
    mkdir "$home/Documents"
    kept="$home/Documents/pregnancy.prd"
    shipped_with_date "$date_text" >"$kept"
    ln -sf "$kept" "$mine/Data/Data.prd"
    [ "$owner" = me ] || chown nobody "$kept"
    kept_listing=$(listing "$home/Documents")
    check_prefix
    sed 's/folic acid/folic acid (linked)/' "$work/shipped.prd" >"$content/Data.prd"
    ship
    start "$mine" HOME="$home"
    [ "$(readlink "$mine/Data/Data.prd")" = "$kept" ] || fail "$owner: her Data.prd is no longer her link"
    if [ "$owner" = me ]; then
        no_launcher_messages
        shipped_with_date "$date_text" >"$work/expected.prd"
        same "$kept" "$work/expected.prd" "the file her Data.prd links to is not the new content with her date"
        modes 600 "$kept"
        same "$mine/.installed-content.sha256" "$manifest" "the record does not follow the update through the link"
    else
        grep -q "^orvella: could not update $mine/Data/Data.prd (it is a link to a file that Orvella does not write to)" \
            "$work/stderr" || fail "the launcher did not say why her linked Data.prd was not updated"
        [ "$(listing "$home/Documents")" = "$kept_listing" ] || fail "the file of another user was written"
        ! cmp -s "$mine/.installed-content.sha256" "$manifest" || fail "the record claims the update of Data.prd"
    fi
    [ "$(ls -A "$home/Documents")" = pregnancy.prd ] || fail "$owner: files left beside the linked file"
    no_leftovers "$mine"
done
check_prefix
cp "$work/current.prd" "$content/Data.prd"
ship
home="$work/home-unset"
mine="$home/.local/share/orvella"

# --- What a killed launch left behind goes at the next launch; her own files stay, dot files included.
touch "$mine/.orvella-new.AbC123" "$mine/Data/.orvella-new.dEf456" "$mine/Data/.orvella-newer"
mkdir "$mine/Data/.orvella-new.GhI789"
cp "$content/week12.jpg" "$mine/Data/.orvella-new.GhI789/"
start "$mine" HOME="$home"
no_launcher_messages
no_leftovers "$mine"
[ -e "$mine/Data/.orvella-newer" ] || fail "her own .orvella-newer was removed"
rm "$mine/Data/.orvella-newer"

# --- An update that fails half way (a rename refused, or a copy cut short as on a full disk) leaves her
# Data.prd as it was, and the record without the update's Data.prd; it still starts Orvella, and is
# finished by the next launch.
real_cp=$(command -v cp)
real_mv=$(command -v mv)
mkdir "$fakes/mv" "$fakes/cp" "$fakes/race"
cat >"$fakes/mv/mv" <<'EOF'
#!/bin/sh
# Renames everything but Data.prd.
refused=''
for arg; do
    shift
    case $arg in
    */Data.prd) refused=yes ;;
    *) set -- "$@" "$arg" ;;
    esac
done
"$REAL_MV" "$@" || exit
[ -z "$refused" ]
EOF
cat >"$fakes/cp/cp" <<'EOF'
#!/bin/sh
# Copies, but Data.prd only in part, and fails.
for arg; do to=$arg; done
"$REAL_CP" "$@"
[ ! -f "$to/Data.prd" ] || truncate -s 100 "$to/Data.prd"
exit 1
EOF
chmod +x "$fakes/mv/mv" "$fakes/cp/cp"
check_prefix
sed -i 's/(updated)/(updated twice)/' "$content/Data.prd"
ship
cp "$mine/Data/Data.prd" "$work/before.prd"
for tool in mv cp; do
    start "$mine" HOME="$home" PATH="$fakes/$tool:$PATH" REAL_CP="$real_cp" REAL_MV="$real_mv"
    grep -q "^orvella: could not update $mine/Data/Data.prd" "$work/stderr" ||
        fail "failing $tool: the launcher did not say the update failed"
    same "$mine/Data/Data.prd" "$work/before.prd" "failing $tool: her Data.prd changed"
    ! grep -q "^$(sha256sum <"$content/Data.prd" | cut -d' ' -f1)  Data.prd\$" "$mine/.installed-content.sha256" ||
        fail "failing $tool: the record claims the Data.prd that did not come over"
    no_leftovers "$mine"
done
start "$mine" HOME="$home"
no_launcher_messages
shipped_with_date "$date_text" >"$work/expected.prd"
same "$mine/Data/Data.prd" "$work/expected.prd" "the launch after a failed update did not finish it"
same "$mine/.installed-content.sha256" "$manifest" "the record does not follow the finished update"

# --- An update that stopped half way, after the new week12.jpg came over and before the new Data.prd
# did (a rename refused, or the launch killed right after its renames), and was then taken back: the
# older package installed again. The next launch brings the older files back, so that her texts, her
# pictures and the record agree with what is installed.
mkdir "$fakes/killed"
cat >"$fakes/killed/mv" <<'EOF'
#!/bin/sh
# Renames; a rename into Data/ is the launch's last act.
"$REAL_MV" "$@"
for arg; do last=$arg; done
[ "$last" != Data/ ] || kill -KILL "$PPID"
EOF
chmod +x "$fakes/killed/mv"
check_prefix
cp "$work/shipped.prd" "$content/Data.prd"
cp "$content/week12.jpg" "$work/older-week12.jpg"
ship
cp "$manifest" "$work/older.sha256"
for way in mv killed; do
    home="$work/taken-back-$way"
    mine="$home/.local/share/orvella"
    check_prefix
    cp "$work/shipped.prd" "$content/Data.prd"
    cp "$work/older-week12.jpg" "$content/week12.jpg"
    ship
    seeded "$home"
    shipped_with_date "$date_text" >"$mine/Data/Data.prd"
    check_prefix
    sed 's/folic acid/folic acid (taken back)/' "$work/shipped.prd" >"$content/Data.prd"
    cp "$content/week15.jpg" "$content/week12.jpg"
    ship
    # The shell that waits for a killed launch says so on its standard error: not here.
    status=$( {
        status=0
        (launch HOME="$home" PATH="$fakes/$way:$PATH" REAL_MV="$real_mv" --) || status=$?
        echo "$status"
    } 2>/dev/null)
    same "$mine/Data/week12.jpg" "$content/week12.jpg" "$way: the new week12.jpg did not come over"
    if [ "$way" = killed ]; then
        [ "$status" -eq 137 ] || fail "killed: the launch ended with status $status"
    else
        [ "$status" -eq 0 ] || fail "$way: the launch ended with status $status"
        sed "s/^Value=$CR\$/Value=$date_text$CR/" "$work/shipped.prd" >"$work/expected.prd"
        same "$mine/Data/Data.prd" "$work/expected.prd" "$way: her Data.prd changed"
    fi
    check_prefix
    cp "$work/shipped.prd" "$content/Data.prd"
    cp "$work/older-week12.jpg" "$content/week12.jpg"
    ship
    same "$manifest" "$work/older.sha256" "the older list was not installed again"
    start "$mine" HOME="$home"
    no_launcher_messages
    same "$mine/Data/week12.jpg" "$work/older-week12.jpg" "$way: the older week12.jpg did not come back"
    shipped_with_date "$date_text" >"$work/expected.prd"
    same "$mine/Data/Data.prd" "$work/expected.prd" "$way: her Data.prd is not the older content with her date"
    same "$mine/.installed-content.sha256" "$manifest" "$way: the record does not follow the older content"
    no_leftovers "$mine"
done

# --- A package update that lands while a launch copies. The installer writes the new list and the new
# files in its own order, so a launch may see the whole update land just after it copied, or the new list
# already there while the new picture only lands after the copy. Either way her copy may stay behind for
# this launch, but the record must not claim the update, so that the next launch brings it.
cat >"$fakes/race/cp" <<'END'
#!/bin/sh
# Copies; then the rest of a package update lands.
"$REAL_CP" "$@"
status=$?
"$REAL_CP" "$NEXT_PICTURE" "$CONTENT/week12.jpg"
[ -z "$NEXT_LIST" ] || "$REAL_CP" "$NEXT_LIST" "$MANIFEST"
exit $status
END
chmod +x "$fakes/race/cp"
next_picture="$work/next-week12.jpg"
cp "$content/week15.jpg" "$next_picture"
for row in "whole update after the copy|week14" "list first, picture after the copy|"; do
    name=${row%%|*}
    installed_first=${row#*|}
    home="$work/race-${installed_first:-list-first}"
    mine="$home/.local/share/orvella"
    check_prefix
    cp "$work/shipped.prd" "$content/Data.prd"
    cp "$content/week13.jpg" "$content/week12.jpg"
    ship
    seeded "$home"
    next_sum=$(sha256sum <"$next_picture")
    sed "s/^[0-9a-f]*  week12.jpg\$/${next_sum%% *}  week12.jpg/" "$manifest" >"$work/next-list"
    if [ -n "$installed_first" ]; then
        # A whole update is installed before the launch; the next one lands during it.
        cp "$content/$installed_first.jpg" "$content/week12.jpg"
        ship
        next_list="$work/next-list"
    else
        # The launch finds the new list, with the old picture still in place.
        cp "$work/next-list" "$manifest"
        mark_prefix
        next_list=''
    fi
    start "$mine" HOME="$home" PATH="$fakes/race:$PATH" REAL_CP="$real_cp" NEXT_PICTURE="$next_picture" \
        NEXT_LIST="$next_list" CONTENT="$content" MANIFEST="$manifest"
    mark_prefix
    [ -n "$installed_first" ] || grep -q "^orvella: could not update $mine/Data/week12.jpg" "$work/stderr" ||
        fail "$name: the launcher did not say her week12.jpg was left as it was"
    same "$content/week12.jpg" "$next_picture" "$name: the update did not land"
    same "$manifest" "$work/next-list" "$name: the update did not land"
    ! cmp -s "$mine/Data/week12.jpg" "$next_picture" || fail "$name: her week12.jpg has the update that landed after the copy"
    ! cmp -s "$mine/.installed-content.sha256" "$manifest" || fail "$name: the record claims an update her copy does not have"
    no_leftovers "$mine"
    start "$mine" HOME="$home"
    no_launcher_messages
    same "$mine/Data/week12.jpg" "$next_picture" "$name: the next launch did not bring the update"
    same "$mine/.installed-content.sha256" "$manifest" "$name: the record does not follow the update"
done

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
    check_prefix
    cp "$work/shipped.prd" "$content/Data.prd"
    ship
    seeded "$home"
    $her >"$mine/Data/Data.prd"
    check_prefix
    $new >"$content/Data.prd"
    ship
    start "$mine" HOME="$home"
    no_launcher_messages
    $expect >"$work/expected.prd"
    if ! cmp -s "$mine/Data/Data.prd" "$work/expected.prd"; then
        diff "$work/expected.prd" "$mine/Data/Data.prd" >&2 || :
        fail "$name: her Data.prd is not as expected"
    fi
done

check_prefix
if [ "$skipped" -gt 0 ]; then
    echo "launcher: all checks passed, $skipped cases skipped (not root)"
else
    echo "launcher: all checks passed"
fi
