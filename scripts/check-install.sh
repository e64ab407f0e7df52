#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and uses it as a host application would:
# nothing installed names a path of this machine, every installed header compiles alone
# with only the package's include folders (through its pkg-config file), the example host
# outside the tree (examples/installed-host) builds against the CMake package, runs on the
# embedded sample application and shows a form and a report, and a damaged resources folder
# is a clear error at start. The prefix goes at the end.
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

export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
cflags="$(pkg-config --cflags plexora-ui)"
cxx="${CXX:-c++}"
headers="$scratch/headers"
(cd "$prefix/include/PlexoraUI" && find . -name '*.h' | sed 's|^\./||' | sort) >"$headers"
echo "check-install: $(wc -l <"$headers") headers, each compiled alone"
export cxx cflags
if ! xargs -P "$(nproc)" -I{} sh -c \
  'printf "#include \"%s\"\n" "{}" | $cxx $cflags -fsyntax-only -Wall -Wextra -Werror -x c++ - 2>&1 >/dev/null | sed "s|^|{}: |" | grep . && exit 255 || exit 0' \
  <"$headers"; then
  fail "an installed header does not compile alone"
fi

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

# A damaged resources folder is said at start, naming the folder.
rm "$prefix/share/PlexoraUI/bundle/Web/PageSanitizer.js"
if "$host_build/installed-host" >"$out" 2>&1; then fail "the host started on a damaged resources folder"; fi
grep -qF "$prefix/share/PlexoraUI is damaged: it has no bundle/Web/PageSanitizer.js" "$out" ||
  { cat "$out"; fail "a damaged resources folder was not said"; }
rm -rf "$prefix/share/PlexoraUI"
if "$host_build/installed-host" >"$out" 2>&1; then fail "the host started without its resources folder"; fi
grep -qF "$prefix/share/PlexoraUI does not exist" "$out" || { cat "$out"; fail "a missing resources folder was not said"; }
echo "check-install: passed"
