#!/bin/bash
# run_test.sh -- scripts/run as far as the viewer, with the build stubbed out: where the
# kit folder goes, what stops the run before any build, and what the folder holds when
# the viewer starts, also with two starts at once and after a stopped or killed one; how
# scripts/run and scripts/test find their clone and which clone paths they refuse, starts
# and test runs at once on one clone, and install-deps twice at once. $1 is the
# repository.
set -u
src="$1"
work="$(mktemp -d)"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# The repository's scripts beside a data/ of their own. install-deps finds every package
# and the build and the tests do nothing, each noting its call; the "viewer" prints the
# folder it was started in and a checksum of every file there.
repo="$work/repo"
mkdir -p "$repo/build/release/app" "$work/stubs" "$work/caller" "$work/home"
cp -R "$src/scripts" "$repo/"
for folder in ui tavo tavo/bonus; do
    mkdir -p "$repo/data/$folder"
    for i in $(seq 1 20); do head -c 100000 /dev/urandom > "$repo/data/$folder/file$i.tga"; done
done
# With PLINDAR_TEST_MISSING set, cmake is not installed until an apt-get install.
cat > "$work/stubs/dpkg-query" <<STUB
#!/bin/sh
echo dpkg-query >> "$work/calls"
for p; do :; done
if [ -n "\${PLINDAR_TEST_MISSING:-}" ] && [ "\$p" = cmake ] && [ ! -e "$work/apt-installed" ]; then
    echo "unknown ok not-installed"
else
    echo "install ok installed"
fi
STUB
# A step that works on something no other may work on at the same time, as CMake in a
# build folder and apt with its lists: it fails when it finds another one busy there.
# $1 names the thing, $2 is the message.
cat > "$work/alone.sh" <<STUB
busy="$work/busy.\$(printf '%s' "\$1" | md5sum | cut -c 1-16)"
if ! (set -o noclobber; : > "\$busy") 2>/dev/null; then
    echo "\$2" >&2
    exit 1
fi
sleep 0.2
rm -f "\$busy"
STUB
# The build folder a cmake or ctest call is about, as the real path it lies in.
cat > "$work/folder.sh" <<'STUB'
folder=.
while [ $# -gt 0 ]; do
    case "$1" in -B | --build | --test-dir) folder="$2"; shift ;; esac
    shift
done
folder="$(pwd -P)/$folder"
STUB
cat > "$work/stubs/cmake" <<STUB
#!/bin/bash
. "$work/folder.sh"
echo "cmake \$folder" >> "$work/calls"
. "$work/alone.sh" "\$folder" "CMake Error: \$folder is being written by another cmake or ctest"
STUB
cat > "$work/stubs/ctest" <<STUB
#!/bin/bash
. "$work/folder.sh"
echo "ctest \$folder" >> "$work/calls"
. "$work/alone.sh" "\$folder" "ctest: \$folder is being written by another cmake or ctest"
STUB
cat > "$work/stubs/apt-get" <<STUB
#!/bin/bash
echo "apt-get \$*" >> "$work/calls"
. "$work/alone.sh" apt "E: Could not get lock /var/lib/apt/lists/lock"
[ "\$1" = update ] || touch "$work/apt-installed"
STUB
cat > "$work/stubs/sudo" <<'STUB'
#!/bin/sh
exec "$@"
STUB
# In the folders of the two-starts rounds, copying ui/file1.tga takes a second half-way
# through, as on a slow disk: the other start must not take it for whole meanwhile.
# With PLINDAR_TEST_SLOW set, the first step that makes a file in the kit folder (a
# temporary's creation or a copy) notes it in that file, half-way, and then takes long.
cat > "$work/stubs/cp" <<STUB
#!/bin/bash
[ "\$1" = "--" ] && shift
case "\$1|\$2" in
    */ui/file1.tga\|"$work"/kit*)
        head -c 50000 "\$1" > "\$2" && sleep 1 && tail -c +50001 "\$1" >> "\$2"
        exit ;;
esac
if [ -n "\${PLINDAR_TEST_SLOW:-}" ] && [ ! -e "\$PLINDAR_TEST_SLOW" ]; then
    head -c 50000 "\$1" > "\$2" && echo cp > "\$PLINDAR_TEST_SLOW" && sleep 10
fi
exec /bin/cp "\$@"
STUB
cat > "$work/stubs/mktemp" <<'STUB'
#!/bin/bash
name=$(/bin/mktemp "$@") || exit
if [ -n "${PLINDAR_TEST_SLOW:-}" ] && [ ! -e "$PLINDAR_TEST_SLOW" ]; then
    echo mktemp > "$PLINDAR_TEST_SLOW" && sleep 10
fi
printf '%s\n' "$name"
STUB
# With PLINDAR_TEST_LINGER set, the viewer runs on while that file is there.
cat > "$repo/build/release/app/plindar" <<'STUB'
#!/bin/sh
echo "started in $PWD"
find . -type f -exec md5sum {} + | sort -k 2
if [ -n "${PLINDAR_TEST_LINGER:-}" ]; then
    for _ in $(seq 1 300); do [ -e "$PLINDAR_TEST_LINGER" ] || break; sleep 0.1; done
fi
STUB
chmod +x "$work/stubs/"* "$repo/build/release/app/plindar"
# Files of modes other than 0644, which a copy keeps.
chmod 755 "$repo/data/tavo/file2.tga"
chmod 600 "$repo/data/ui/file5.tga"

listing() {   # what the viewer prints when started in folder $1
    echo "started in $1"
    (cd "$1" && find . -type f -exec md5sum {} + | sort -k 2)
}

# Command $3 started in folder $1 with only the variables $4... of the three set; its
# output goes to $work/out.<tag> ($2), its error output to $work/err.<tag>.
start_from() {
    local from="$1" tag="$2" command="$3"
    shift 3
    (cd "$from" && exec env -u HOME -u XDG_DATA_HOME -u PLINDAR_HOME LC_ALL=C \
        PATH="$work/stubs:$PATH" TMPDIR="$work" "$@" "$command" -window) \
        > "$work/out.$tag" 2> "$work/err.$tag"
}

# scripts/run started in folder $1 with only the variables $3... of the three set.
run_from() {
    local from="$1" tag="$2"
    shift 2
    start_from "$from" "$tag" "$repo/scripts/run" "$@"
}

# --- a kit folder that cannot be had stops the run with one line, before install-deps
# and the build
echo file > "$work/afile"
mkdir -p "$work/readonly"
chmod 555 "$work/readonly"
while IFS='|' read -r name env line; do
    [ "$name" = "read-only HOME" ] && [ "$(id -u)" = 0 ] && continue   # root writes anyway
    rm -f "$work/calls"
    # shellcheck disable=SC2086
    run_from "$work/caller" error $env && fail "$name: exit code 0"
    [ "$(cat "$work/err.error")" = "$line" ] || fail "$name: error output: $(cat "$work/err.error")"
    [ -e "$work/calls" ] && fail "$name: ran before the check: $(tr '\n' ' ' < "$work/calls")"
done <<CASES
HOME unset||scripts/run: HOME is not set, so there is no folder for the kit copy (set PLINDAR_HOME to choose one)
HOME a file|HOME=$work/afile|scripts/run: cannot create the kit folder $work/afile/.local/share/plindar: Not a directory (set PLINDAR_HOME to choose another)
read-only HOME|HOME=$work/readonly|scripts/run: cannot create the kit folder $work/readonly/.local/share/plindar: Permission denied (set PLINDAR_HOME to choose another)
CASES

# --- a relative folder is taken from where the command was started; the user's files
# already there are kept and the missing ones filled in
while IFS='|' read -r name var value kit; do
    mkdir -p "$kit/ui" "$kit/tavo"
    echo progress > "$kit/tavo/saved_state.dat"
    echo repainted > "$kit/ui/file3.tga"
    mkdir -p "$work/expected"
    cp -R "$repo/data/." "$work/expected/"
    cp "$kit/tavo/saved_state.dat" "$work/expected/tavo/"
    cp "$kit/ui/file3.tga" "$work/expected/ui/"
    run_from "$work/caller" ok HOME="$work/home" "$var=$value" || fail "$name: exit code $?: $(cat "$work/err.ok")"
    diff <(listing "$work/expected" | sed "1s|.*|started in $kit|") "$work/out.ok" > /dev/null ||
        fail "$name: $(head -n 1 "$work/out.ok"), or the files there differ"
    rm -rf "$kit" "$work/expected"
done <<CASES
relative PLINDAR_HOME|PLINDAR_HOME|my kit|$work/caller/my kit
relative XDG_DATA_HOME, ignored|XDG_DATA_HOME|share|$work/home/.local/share/plindar
CASES

# --- two starts at once on a new folder: both start their viewer, and each finds every
# file whole and nothing else there
for round in 1 2; do
    kit="$work/kit$round"
    run_from "$work/caller" a$round PLINDAR_HOME="$kit" &
    a=$!
    run_from "$work/caller" b$round PLINDAR_HOME="$kit" &
    b=$!
    wait $a || fail "round $round: the first start: exit code $?: $(cat "$work/err.a$round")"
    wait $b || fail "round $round: the second start: exit code $?: $(cat "$work/err.b$round")"
    for tag in a$round b$round; do
        diff <(listing "$repo/data" | sed "1s|.*|started in $kit|") "$work/out.$tag" > /dev/null ||
            fail "round $round: a viewer found the kit not as in data/: $(diff <(listing "$repo/data" | sed 1d) <(sed 1d "$work/out.$tag") | head -n 3 | tr '\n' ' ')"
    done
done

# --- the kit folder's files and folders get the modes a plain copy of data/ gets: the
# data's, less the umask
modes() {   # mode, kind and path of everything below folder $1
    (cd "$1" && find . -printf '%m %y %p\n' | sort -k 3)
}
for mask in 022 027; do
    kit="$work/modes$mask"
    (umask "$mask" && run_from "$work/caller" modes PLINDAR_HOME="$kit") ||
        fail "umask $mask: exit code $?: $(cat "$work/err.modes")"
    (umask "$mask" && cp -R "$repo/data" "$work/plain$mask")
    diff <(modes "$work/plain$mask") <(modes "$kit") > /dev/null ||
        fail "umask $mask: modes not a plain copy's: $(diff <(modes "$work/plain$mask") <(modes "$kit") | grep '^[<>]' | head -n 4 | tr '\n' ' ')"
done

# Whether a process of group $1 still runs. A zombie has ended: an orphan's may stay
# unreaped, where the first process reaps none.
group_runs() {
    local f line fields
    for f in /proc/[0-9]*/stat; do
        { read -r line < "$f"; } 2> /dev/null || continue
        read -r -a fields <<< "${line##*) }"   # after the command name, which may hold anything
        [ "${fields[2]}" = "$1" ] && [ "${fields[0]}" != Z ] && return 0
    done
    return 1
}

# --- a start stopped while it fills in the folder (its terminal closed, or its process
# group killed) leaves no temporary file behind, and it ends only once it has removed it,
# also when rm takes its time; the next start fills in the rest
# Starts scripts/run in a process group of its own, filling the kit folder $1 slowly, with
# PATH $3; output to $work/out.<tag> ($2). Sets start to its pid and returns once the
# copy is under way ($work/slow names the step), or after 10 s.
start_slowly() {
    rm -f "$work/slow"
    (cd "$work/caller" && exec setsid env -u HOME -u XDG_DATA_HOME LC_ALL=C \
        PATH="$3" PLINDAR_HOME="$1" PLINDAR_TEST_SLOW="$work/slow" \
        "$repo/scripts/run" -window) > "$work/out.$2" 2> "$work/err.$2" &
    start=$!
    for _ in $(seq 1 100); do [ -s "$work/slow" ] && break; sleep 0.1; done
}

mkdir -p "$work/slowrm"
cat > "$work/slowrm/rm" <<STUB
#!/bin/sh
sleep 1
exec $(command -v rm) "\$@"
STUB
chmod +x "$work/slowrm/rm"
for sig in TERM HUP; do
    kit="$work/stopped$sig"
    start_slowly "$kit" stopped "$work/slowrm:$work/stubs:$PATH"
    if [ -s "$work/slow" ]; then
        kill -s "$sig" -- "-$start"
        wait "$start" 2> /dev/null && fail "SIG$sig: the stopped start: exit code 0"
        left=$(find "$kit" -name '*.part')
        [ -z "$left" ] || fail "SIG$sig during the $(cat "$work/slow"): the start ended before it removed $left"
        for _ in $(seq 1 100); do group_runs "$start" || break; sleep 0.1; done
        group_runs "$start" && fail "SIG$sig: a process of the stopped start still runs"
        left=$(find "$kit" -name '*.part')
        [ -z "$left" ] || fail "SIG$sig during the $(cat "$work/slow") left $left"
    else
        fail "SIG$sig: the start made no file: $(cat "$work/err.stopped")"
        wait "$start"
    fi
    run_from "$work/caller" after PLINDAR_HOME="$kit" || fail "SIG$sig: the next start: exit code $?: $(cat "$work/err.after")"
    diff <(listing "$repo/data" | sed "1s|.*|started in $kit|") "$work/out.after" > /dev/null ||
        fail "SIG$sig: the next start found the kit not as in data/"
done

# --- a start killed outright while it fills in the folder leaves its temporary; the next
# start removes that, and only temporaries of starts that no longer run, named exactly as
# a start names them, in the folders a start makes them in
kit="$work/killed"
start_slowly "$kit" killed "$work/stubs:$PATH"
kill -s KILL -- "-$start"
wait "$start" 2> /dev/null
for _ in $(seq 1 100); do group_runs "$start" || break; sleep 0.1; done
left=$(find "$kit" -name '.kit-home.*.part' | head -n 1)
if [ -n "$left" ] && ! group_runs "$start"; then
    dead="${left##*/.kit-home.}"
    dead="${dead%%.*}"
    mkdir -p "$work/expected"
    cp -R "$repo/data/." "$work/expected/"
    # name|kept: 1 when the next start must leave it ($$, this shell, runs)
    while IFS='|' read -r name kept; do
        mkdir -p "$(dirname "$kit/$name")"
        echo leftover > "$kit/$name"
        if [ "$kept" = 1 ]; then
            mkdir -p "$(dirname "$work/expected/$name")"
            cp "$kit/$name" "$work/expected/$name"
        fi
    done <<CASES
tavo/bonus/.kit-home.$dead.0.part|0
ui/.kit-home.$$.7.part|1
ui/kit-home.$dead.7.part|1
ui/.kit-home.$dead.part|1
ui/.kit-home.$dead.7.8.part|1
ui/.kit-home.$dead.7.part.tga|1
ui/.kit-home.0$dead.7.part|1
ui/.kit-home.$dead.x.part|1
other/.kit-home.$dead.7.part|1
CASES
    run_from "$work/caller" after PLINDAR_HOME="$kit" || fail "SIGKILL: the next start: exit code $?: $(cat "$work/err.after")"
    diff <(listing "$work/expected" | sed "1s|.*|started in $kit|") "$work/out.after" > /dev/null ||
        fail "SIGKILL: the next start did not leave the kit as expected: $(diff <(listing "$work/expected" | sed 1d) <(sed 1d "$work/out.after") | grep '^[<>]' | head -n 4 | tr '\n' ' ')"
    rm -rf "$work/expected"
else
    fail "SIGKILL: the killed start left no temporary, or runs on: $(cat "$work/err.killed")"
fi

# --- how the scripts find their clone: from the script's real path, also with an
# exported CDPATH that names a folder holding "scripts" and ".ci" folders of its own,
# through a symbolic link in another folder, and as a path beginning with "-" (given to
# bash after "--", since the kernel would pass it to bash as an option)
cp -R "$src/.ci" "$repo/"
mkdir -p "$work/decoy/scripts" "$work/decoy/.ci" "$work/bin"
ln -s "$repo/scripts/run" "$work/bin/plindar-run"
ln -s "$repo/scripts/test" "$work/bin/plindar-test"
cp -R "$repo" "$work/-repo"
while IFS='|' read -r name kind from command clone env; do
    kit="$work/found"
    rm -f "$work/calls"
    # shellcheck disable=SC2086
    (cd "$from" && exec env -u HOME -u XDG_DATA_HOME LC_ALL=C PATH="$work/stubs:$PATH" \
        TMPDIR="$work" PLINDAR_HOME="$kit" $env $command -window) \
        > "$work/out.found" 2> "$work/err.found" ||
        fail "$name: exit code $?: $(head -n 3 "$work/err.found" | tr '\n' ' ')"
    case "$kind" in
        run)
            diff <(listing "$clone/data" | sed "1s|.*|started in $kit|") "$work/out.found" > /dev/null ||
                fail "$name: $(head -n 1 "$work/out.found"), or the files there differ" ;;
        *)   # a test run configures, builds and tests build/release and build/asan there
            expected=$(for f in release asan; do printf 'cmake %s\ncmake %s\nctest %s\n' \
                           "$clone/build/$f" "$clone/build/$f" "$clone/build/$f"; done)
            [ "$(grep -v '^dpkg-query$' "$work/calls" 2>/dev/null)" = "$expected" ] ||
                fail "$name: the build steps: $(grep -v '^dpkg-query$' "$work/calls" 2>/dev/null | head -n 2 | tr '\n' ' ')" ;;
    esac
    rm -rf "$kit"
done <<CASES
scripts/run with CDPATH|run|$repo|scripts/run|$repo|CDPATH=$work/decoy
scripts/test with CDPATH|test|$repo|scripts/test|$repo|CDPATH=$work/decoy
.ci/run with CDPATH|test|$repo|.ci/run|$repo|CDPATH=$work/decoy
scripts/run through a link|run|$work/caller|$work/bin/plindar-run|$repo|
scripts/test through a link|test|$work/caller|$work/bin/plindar-test|$repo|
scripts/run as -repo/scripts/run|run|$work|bash -- -repo/scripts/run|$work/-repo|
scripts/test as -repo/scripts/test|test|$work|bash -- -repo/scripts/test|$work/-repo|
CASES

# --- a clone whose path holds a character the build cannot carry: scripts/run and
# scripts/test refuse it with one line, before anything is installed, built or copied;
for name in $'sp\tace' $'line\nbreak' 'co:lon' 'se;mi' 'pi|pe' 'back\slash' 'dq"uote'; do
    clone="$work/refused/$name"
    mkdir -p "$clone"
    cp -R "$repo/." "$clone/"
    for command in run test; do
        rm -rf "$work/calls" "$work/refusedkit"
        start_from "$work/caller" refused "$clone/scripts/$command" PLINDAR_HOME="$work/refusedkit" &&
            fail "scripts/$command in $(printf '%q' "$clone"): exit code 0"
        line="scripts/$command: the clone's path holds a tab, a line break or one of \" : ; | \\, which the build cannot carry (move or rename the clone): $(printf '%q' "$clone")"
        [ "$(cat "$work/err.refused")" = "$line" ] ||
            fail "scripts/$command in $(printf '%q' "$clone"): error output: $(head -n 2 "$work/err.refused" | tr '\n' ' ')"
        [ -e "$work/calls" ] && fail "scripts/$command in $(printf '%q' "$clone"): ran before the check: $(sort -u "$work/calls" | head -n 3 | tr '\n' ' ')"
        [ -e "$work/refusedkit" ] && fail "scripts/$command in $(printf '%q' "$clone"): made the kit folder"
    done
    rm -rf "$clone"
done
# and one whose path holds what the build carries is not
# shellcheck disable=SC2016   # a "$" in a name, not an expansion
for name in 'sp ace' "it's" 'do$llar' 'br[ack]et'; do
    clone="$work/accepted/$name"
    mkdir -p "$clone"
    cp -R "$repo/." "$clone/"
    for command in run test; do
        start_from "$work/caller" accepted "$clone/scripts/$command" PLINDAR_HOME="$work/acceptedkit" ||
            fail "exit code $?: scripts/$command in $(printf '%q' "$clone"): $(head -n 2 "$work/err.accepted" | tr '\n' ' ')"
    done
    rm -rf "$clone" "$work/acceptedkit"
done

# --- three starts and a test run at once on one clone: each succeeds, as no two
# configure, build or test one folder at the same time; and a viewer that runs holds up
# no later start
for round in 1 2; do
    pids=()
    for tag in a b c; do
        run_from "$work/caller" "$tag$round" PLINDAR_HOME="$work/together" &
        pids+=($!)
    done
    start_from "$work/caller" "test$round" "$repo/scripts/test" &
    pids+=($!)
    i=0
    for tag in a b c test; do
        wait "${pids[$i]}" ||
            fail "round $round, $tag of the four at once: exit code $?: $(grep -v waiting "$work/err.$tag$round" | head -n 2 | tr '\n' ' ')"
        i=$((i + 1))
    done
done
touch "$work/linger"
run_from "$work/caller" lingering PLINDAR_HOME="$work/together" PLINDAR_TEST_LINGER="$work/linger" &
lingering=$!
for _ in $(seq 1 100); do [ -s "$work/out.lingering" ] && break; sleep 0.1; done
run_from "$work/caller" next PLINDAR_HOME="$work/together" &
next=$!
for _ in $(seq 1 200); do kill -0 "$next" 2> /dev/null || break; sleep 0.1; done
kill -0 "$next" 2> /dev/null && fail "a viewer that runs held up the next start"
rm -f "$work/linger"
wait "$next" || fail "the start beside a running viewer: exit code $?: $(cat "$work/err.next")"
wait "$lingering" || fail "the lingering start: exit code $?: $(cat "$work/err.lingering")"

# --- install-deps twice at once with a package missing: both succeed, and apt is asked
# to install it once
rm -f "$work/calls" "$work/apt-installed"
pids=()
for tag in deps1 deps2; do
    (exec env LC_ALL=C PATH="$work/stubs:$PATH" TMPDIR="$work" PLINDAR_TEST_MISSING=1 \
        "$repo/scripts/install-deps") > "$work/out.$tag" 2> "$work/err.$tag" &
    pids+=($!)
done
for i in 0 1; do
    wait "${pids[$i]}" || fail "install-deps $((i + 1)) of two at once: exit code $?: $(cat "$work/err.deps$((i + 1))")"
done
installs=$(grep -c '^apt-get install' "$work/calls")
[ "$installs" = 1 ] || fail "install-deps twice at once: apt-get install ran $installs times"

[ "$failed" = 0 ] && echo "PASS"
exit "$failed"
