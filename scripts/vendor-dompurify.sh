#!/usr/bin/env bash
# Refreshes the vendored HTML purifier in the framework bundle from npm at the
# pinned version, checking the registry's integrity hash. The bundle carries the
# file and its licence, so builds and CI need no network.
#   bash scripts/vendor-dompurify.sh [version integrity]
set -euo pipefail
cd "$(dirname "$0")/.."
version="${1:-3.5.1}"
integrity="${2:-sha512-9fRTM0QJhaSDzR2y4Ym59AW3J3wvNIsQrFQmDilCsExEA/Daks2t5UXh75tE38PB7v8S2/3+JP1UT89Zo9YvEg==}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tarball="$(cd "$work" && npm pack --silent "dompurify@$version")"
actual="sha512-$(openssl dgst -sha512 -binary "$work/$tarball" | base64 -w0)"
if [ "$actual" != "$integrity" ]; then
  echo "dompurify@$version: integrity $actual, expected $integrity" >&2
  exit 1
fi
tar -xzf "$work/$tarball" -C "$work"
cp "$work/package/dist/purify.min.js" resources/bundle/Web/purify.min.js
cp "$work/package/LICENSE" resources/bundle/Web/DOMPurify-LICENSE
echo "dompurify@$version vendored into resources/bundle/Web"
