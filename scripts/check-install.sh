#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and uses it as a host application would:
# nothing installed names a path of this machine (no archive's text a path through the build
# folder either), every installed header compiles alone with only the package's include folders
# (through its pkg-config file), a report's entry point takes std::nullopt with its header alone,
# the example host outside the tree (examples/installed-host) builds against the CMake package,
# runs on the embedded sample application and shows a form and a report, the README's smallest
# host, copied from the README, builds with CMake and with pkg-config and shows a form (without its
# English table too, in the library's English), and a damaged resources folder is a clear error at
# start. The prefix goes at the end.
# Usage: scripts/check-install.sh [BUILD_DIR]   (default: build/ci)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/ci}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "check-install: $*" >&2; exit 1; }

echo "check-install: installed $(du -sh "$prefix" | cut -f1) into a temporary prefix"
for folder in lib include/PlexoraUI share/PlexoraUI/bundle share/PlexoraUI/sample-app lib/cmake/PlexoraUI; do
  echo "  $folder: $(du -sh "$prefix/$folder" | cut -f1)"
done

# The checkout's and the build folder's paths, in any installed file, text or binary.
for path in "$PWD" "$(cd "$build" && pwd)"; do
  if named=$(grep -rlF "$path" "$prefix"); then
    fail "installed files name $path:"$'\n'"$named"
  fi
done
# The same read as a person reads an archive: its texts (assertions, debug information) name
# sources from the checkout's root (the prefix maps of CMakeLists.txt), never this machine's
# checkout or build folder. The sanitizers' own records of where a check sits keep the path the
# compiler was given, which no option maps: relative to the build folder, as the compiler cache
# hands it over.
built="$(cd "$build" && pwd)"
for archive in "$prefix"/lib/*.a; do
  if named=$(strings "$archive" | grep -F -e "$PWD/" -e "$built/" | sort -u | sed -n 1,5p) && [ -n "$named" ]; then
    fail "$(basename "$archive") names a folder of the build:"$'\n'"$named"
  fi
done
echo "check-install: $(ls "$prefix"/lib/*.a | wc -l) archives name no folder of the build"

export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
cflags="$(pkg-config --cflags plexora-ui)"
# A host links a sanitizer build's archives with that compiler's own sanitizer runtimes: the
# compiler the tree was built with, unless CXX names another.
built_with="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")"
cxx="${CXX:-${built_with:-c++}}"
headers="$scratch/headers"
(cd "$prefix/include/PlexoraUI" && find . -name '*.h' | sed 's|^\./||' | sort) >"$headers"
echo "check-install: $(wc -l <"$headers") headers, each compiled alone"
export cxx cflags
if ! xargs -P "$(nproc)" -I{} sh -c \
  'printf "#include \"%s\"\n" "{}" | $cxx $cflags -fsyntax-only -Wall -Wextra -Werror -x c++ - 2>&1 >/dev/null | sed "s|^|{}: |" | grep . && exit 255 || exit 0' \
  <"$headers"; then
  fail "an installed header does not compile alone"
fi

# A report opens with the header that declares its entry point alone.
printf '%s\n' '#include "UISDK/UISDKWrapper.h"' \
  'plexora::KQUIService::ScreenPtr open(const plexora::ComponentDetail& detail) {' \
  '    return plexora::KQUIService::getViewControllerForReport(detail, std::nullopt);' '}' |
  $cxx $cflags -fsyntax-only -Wall -Wextra -Werror -x c++ - || fail "getViewControllerForReport needs more than its header"

host_build="$scratch/host"
cmake -S examples/installed-host -B "$host_build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$host_build" >/dev/null
export TMPDIR="$scratch"
out="$scratch/host.out"
"$host_build/installed-host" >"$out" || { cat "$out"; fail "the example host failed"; }
cat "$out"
grep -q "^form Add_Ticket:" "$out" && grep -q "^  Subject$" "$out" || fail "the form showed none of its fields"
grep -q "^  Total: 10$" "$out" && grep -q "^  Printer offline$" "$out" || fail "the report showed none of its records"

# The README's smallest host, word for word, in a folder of its own: it shows the form's fields.
readme_host="$scratch/readme-host"
mkdir -p "$readme_host"
section() { sed -n '/^## Using the library in your application/,/^## /p' README.md; }
# awk reads to the end: leaving early would cut sed's pipe under it, and pipefail fail the check.
block() { section | awk -v fence='```'"$1" '!seen && $0 == fence { on = 1; seen = 1; next } on && /^```$/ { on = 0 } on'; }
block cmake >"$readme_host/CMakeLists.txt"
block cpp >"$readme_host/main.cpp"
[ -s "$readme_host/CMakeLists.txt" ] && [ -s "$readme_host/main.cpp" ] || fail "the README's host section has no host"
cmake -S "$readme_host" -B "$readme_host/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$readme_host/build" >/dev/null || fail "the README's host does not build"
"$readme_host/build/my-host" >"$out" 2>&1 || { cat "$out"; fail "the README's host failed"; }
grep -qx "Subject" "$out" && grep -qx "Requester" "$out" || { cat "$out"; fail "the README's host showed no form"; }
echo "check-install: the README's host shows a form: $(tr '\n' ' ' <"$out")"

# The same host built by the section's pkg-config lines, as written, from its own folder: it
# finds the package's resources folder through the variable and shows the form too. Their `c++`
# is the tree's compiler here, as above.
block sh | sed -e "s|/opt/plexora-ui|$prefix|g" -e "s|^c++ |$cxx |" >"$readme_host/pkg-config.sh"
grep -q "pkg-config --libs plexora-ui" "$readme_host/pkg-config.sh" || fail "the README's host section has no pkg-config build"
(cd "$readme_host" && CXX="$cxx" bash -e pkg-config.sh) >/dev/null || fail "the README's host does not build with pkg-config"
"$readme_host/my-host" >"$out" 2>&1 || { cat "$out"; fail "the README's host built with pkg-config failed"; }
grep -qx "Subject" "$out" && grep -qx "Requester" "$out" || { cat "$out"; fail "the README's host built with pkg-config showed no form"; }
echo "check-install: the README's host built with pkg-config shows the form"

# Without its English table the README's host goes on in the library's English, as the README says.
mv "$prefix/share/PlexoraUI/bundle/en.lproj/Localizable.strings" "$scratch/Localizable.strings"
"$readme_host/build/my-host" >"$out" 2>&1 || { cat "$out"; fail "the README's host stopped without its English table"; }
grep -qx "Subject" "$out" && grep -qx "Submit" "$out" || { cat "$out"; fail "the README's host showed no English without its table"; }
if grep -q "^ui\.label\.\|^form\.label\." "$out"; then cat "$out"; fail "the README's host showed keys without its English table"; fi
mv "$scratch/Localizable.strings" "$prefix/share/PlexoraUI/bundle/en.lproj/Localizable.strings"
echo "check-install: the README's host goes on in English without its English table"

# A damaged resources folder is said at start, naming the folder.
rm "$prefix/share/PlexoraUI/bundle/Web/PageSanitizer.js"
if "$host_build/installed-host" >"$out" 2>&1; then fail "the host started on a damaged resources folder"; fi
grep -qF "$prefix/share/PlexoraUI is damaged: it has no bundle/Web/PageSanitizer.js" "$out" ||
  { cat "$out"; fail "a damaged resources folder was not said"; }
rm -rf "$prefix/share/PlexoraUI"
if "$host_build/installed-host" >"$out" 2>&1; then fail "the host started without its resources folder"; fi
grep -qF "$prefix/share/PlexoraUI does not exist" "$out" || { cat "$out"; fail "a missing resources folder was not said"; }
echo "check-install: passed"
