#!/bin/sh
# package_test.sh BUILD_DIR
# Makes the Debian package as `make package` does (cpack on the build's
# configuration, here into a temporary folder) and checks that it holds the
# files and links of `cmake --install` under /usr, and that its dependencies
# name the Qt 6 libraries and the platform plugins.
# Exits 77 (skipped) where dpkg-deb or dpkg-shlibdeps is missing.
set -u

build=$(cd "$1" && pwd)
for tool in dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (make deps installs it)"
    exit 77
  fi
done
work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-package-XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0

fail() {
  echo "FAIL: $*"
  status=1
}

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack"
  exit 1
fi
set -- "$work"/package/*.deb
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  cat "$work/cpack.log"
  echo "FAIL: cpack made no one .deb"
  exit 1
fi
deb=$1
echo "package: ${deb##*/}"

# Files and links, each as "path" or "path -> target".
dpkg-deb -c "$deb" | grep '^[-l]' | sed -E 's/^([^ ]+ +){5}\.\///' | sort >"$work/packaged"
cmake --install "$build" --prefix "$work/root/usr" >"$work/install.log" 2>&1 ||
  fail "cmake --install: $(cat "$work/install.log")"
(cd "$work/root" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort |
  while read -r path; do
    if [ -L "$path" ]; then echo "$path -> $(readlink "$path")"; else echo "$path"; fi
  done) >"$work/installed"
if ! diff -u "$work/installed" "$work/packaged"; then
  fail "the package's files differ from those of cmake --install (- installed, + packaged)"
fi
echo "$(wc -l <"$work/packaged") files and links"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6 \
  qt6-qpa-plugins libstdc++6; do
  case ", $depends," in
  *", $library "* | *", $library,"*) ;;
  *) fail "the package does not depend on $library" ;;
  esac
done
exit $status
