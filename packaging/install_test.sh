#!/bin/sh
# install_test.sh BUILD_DIR PROBE [BUILD_ONLY...]
# Installs the build into a temporary prefix and checks that the installation
# works as the build's program folder does:
# - every file of the build's program folder (but the build's own generators
#   BUILD_ONLY) is in PREFIX/lib/korvane, and every program the build made a
#   link for (BUILD_DIR/install-links) has its link in PREFIX/bin;
# - every desktop entry starts a program of PREFIX/bin;
# - each program started from PREFIX/bin (offscreen, with the probe PROBE
#   preloaded) shows the windows and texts it shows when started from the
#   build, conversion its manual on the Info tab;
# - kv16 started from PREFIX/bin opens its manual in the desktop's PDF viewer
#   (a fake one) and starts conversion and the companion programs from its
#   folder.
set -u

build=$(cd "$1" && pwd)
# Absolute: the programs kv16 starts run in their own folder.
probe=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
shift 2
work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
folder=$prefix/lib/korvane
status=0

fail() {
  echo "FAIL: $*"
  status=1
}

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi

# --- The program folder and the links ---------------------------------------

files_of() {
  (cd "$1" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)
}
files_of "$build/bin" >"$work/built.all"
: >"$work/build-only"
for name in "$@"; do echo "$name" >>"$work/build-only"; done
grep -v -x -F -f "$work/build-only" "$work/built.all" >"$work/built" || true
files_of "$folder" >"$work/installed"
missing=$(comm -23 "$work/built" "$work/installed")
[ -z "$missing" ] || fail "not installed beside the programs: $(echo "$missing" | tr '\n' ' ')"
[ -s "$work/built" ] || fail "the build's program folder $build/bin is empty"

linked=$(ls "$build/install-links")
[ -n "$linked" ] || fail "the build made no links for bin/"
for name in $linked; do
  link=$prefix/bin/$name
  if [ ! -L "$link" ]; then
    fail "$link is not a link"
  elif [ "$(readlink -f "$link")" != "$(readlink -f "$folder/$name")" ] || [ ! -x "$link" ]; then
    fail "$link does not lead to $folder/$name"
  fi
done

# --- Desktop entries ---------------------------------------------------------

for entry in "$prefix"/share/applications/*.desktop; do
  program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -x "$prefix/bin/$program" ] || fail "$entry starts $program, which is not in $prefix/bin"
done
for program in kv16 conversion traceout meshmaker tablejoin picker; do
  grep -l -x "Exec=$program.*" "$prefix"/share/applications/*.desktop >/dev/null 2>&1 ||
    fail "no desktop entry starts $program"
done
[ -f "$prefix/share/mime/packages/kv16-mime.xml" ] || fail "kv16's MIME type is not installed"

# --- Programs started from the installation ----------------------------------

# desktop ROOT: a desktop of its own (settings, home, XDG folders) whose PDF
# viewer records the file it was asked to show in ROOT/viewer.args.
desktop() {
  root=$1
  mkdir -p "$root/home" "$root/system" "$root/data/mime" "$root/data/applications" \
    "$root/config" "$root/out"
  printf '50:application/pdf:*.pdf\n' >"$root/data/mime/globs2"
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s/viewer.part" && mv "%s/viewer.part" "%s/viewer.args"\n' \
    "$root" "$root" "$root" >"$root/viewer"
  chmod +x "$root/viewer"
  printf '[Desktop Entry]\nType=Application\nName=Viewer\nExec=%s %%f\n' "$root/viewer" \
    >"$root/data/applications/viewer.desktop"
  printf '[Default Applications]\napplication/pdf=viewer.desktop\n' >"$root/config/mimeapps.list"
}

# run ROOT PROGRAM [ARGS...]: PROGRAM on the desktop ROOT with the probe; its
# report goes to ROOT/out. The probe ends it; a program still running after
# half a minute is ended.
run() {
  root=$1
  shift
  env -u KORVANE_BIN_DIR -u KORVANE_WINDIR -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION \
    -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID -u XDG_SESSION_DESKTOP \
    HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" \
    XDG_CONFIG_DIRS="$root/system" XDG_DATA_DIRS="$root/system" \
    QT_QPA_PLATFORM=offscreen LC_ALL=C KORVANE_PROBE_OUT="$root/out" \
    KORVANE_PROBE_ACTIONS_conversion="tab:2" \
    KORVANE_PROBE_ACTIONS_kv16="${KV16_ACTIONS:-}" \
    LD_PRELOAD="$probe" timeout 30 "$@" >"$root/stderr" 2>&1
}

# report ROOT PROGRAM: the probe's report of PROGRAM (one run) without the
# line naming the executable.
report() {
  grep -v '^program	' "$1"/out/"$2"-*.txt 2>/dev/null
}

programs="kv16 conversion traceout picker fieldconv freqview sheetout crossview meshmaker tablejoin"
for name in $programs; do
  desktop "$work/build-$name"
  desktop "$work/installed-$name"
  run "$work/build-$name" "$build/bin/$name" &
  run "$work/installed-$name" "$prefix/bin/$name" &
done
wait

for name in $programs; do
  installed=$work/installed-$name
  if ! grep -q '^--- after' "$installed"/out/"$name"-*.txt 2>/dev/null; then
    fail "$name started from $prefix/bin did not run its event loop:"
    cat "$installed/stderr"
    continue
  fi
  grep -q '^window	\|^box	' "$installed"/out/"$name"-*.txt || fail "$name shows no window"
  if ! report "$work/build-$name" "$name" >"$work/$name.build" ||
    ! report "$installed" "$name" | sed "s|$folder|$build/bin|g" >"$work/$name.installed" ||
    ! diff -u "$work/$name.build" "$work/$name.installed"; then
    fail "$name started from $prefix/bin shows what differs from the build's (above)"
  fi
  echo "$name:"
  sed 's/^/  /' "$work/$name.installed"
done
grep -q '^text	RichTextBox1	.' "$work"/installed-conversion/out/conversion-*.txt ||
  fail "conversion's Info tab shows no manual"

# kv16: the splash's "Read User manual", then the toolbar's and the menus'
# entries that start conversion, traceout, sheetout, tablejoin and crossview.
root=$work/kv16-launch
desktop "$root"
KV16_ACTIONS="click:Read User manual;wait:1000;trigger:tosu;trigger:Print_rec;trigger:winprint;trigger:tablejoin;answer:OK;trigger:dp" \
  run "$root" "$prefix/bin/kv16" || fail "kv16 ended with an error: $(cat "$root/stderr")"
cat "$root"/out/kv16-*.txt
grep -q '^failed	' "$root"/out/kv16-*.txt && fail "kv16: an entry of the probe was not found"
# The started programs end through their own probes, within half a minute.
waited=0
for name in conversion traceout sheetout tablejoin crossview; do
  while ! grep -q '^--- after' "$root"/out/"$name"-*.txt 2>/dev/null && [ $waited -lt 30 ]; do
    sleep 1
    waited=$((waited + 1))
  done
  if grep -q "^program	$folder/$name\$" "$root"/out/"$name"-*.txt 2>/dev/null &&
    grep -q '^window	' "$root"/out/"$name"-*.txt; then
    echo "kv16 started $name: $(grep '^window	' "$root"/out/"$name"-*.txt | head -1)"
  else
    fail "kv16 did not start $folder/$name"
  fi
done
# The manual: in the viewer when the build made it, else kv16 says it is missing.
if [ -f "$build/bin/manual/kv16.pdf" ]; then
  waited=0
  while [ ! -f "$root/viewer.args" ] && [ $waited -lt 10 ]; do
    sleep 1
    waited=$((waited + 1))
  done
  [ "$(cat "$root/viewer.args" 2>/dev/null)" = "$folder/manual/kv16.pdf" ] ||
    fail "kv16 did not show $folder/manual/kv16.pdf in the PDF viewer"
else
  echo "note: the build made no manual/kv16.pdf; kv16 is to say so"
  grep -q '^box	You must install kv16.pdf' "$root"/out/kv16-*.txt ||
    fail "kv16 does not say that kv16.pdf is missing"
fi
# A started program that never reported is ended here: only the processes
# whose executable is in this test's prefix.
for exe in /proc/[0-9]*/exe; do
  case "$(readlink "$exe" 2>/dev/null)" in
  "$folder"/*)
    pid=${exe#/proc/}
    kill "${pid%/exe}" 2>/dev/null
    ;;
  esac
done

if [ $status -eq 0 ]; then echo "the installation works as the build"; fi
exit $status
