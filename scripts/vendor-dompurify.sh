#!/usr/bin/env bash
# Refreshes the vendored HTML purifier in the framework bundle from npm at the
# pinned version, checking the registry's integrity hash. The bundle carries the
# file and its licence byte for byte as published, so builds and CI need no
# network; "--check" (CI) verifies the committed copy against the pinned hash
# without any network.
#   bash scripts/vendor-dompurify.sh [version integrity]
#   bash scripts/vendor-dompurify.sh --check
set -euo pipefail
cd "$(dirname "$0")/.."
# The published dist/purify.min.js and LICENSE of the pinned version.
purifier_sha256=a13be6d8a4a810f42894a3112b219d642e403146100afee22d923a0ae9476d64
licence_sha256=cfc7749b96f63bd31c3c42b5c471bf756814053e847c10f3eb003417bc523d30
if [ "${1:-}" = "--check" ]; then
  for pair in "purify.min.js $purifier_sha256" "DOMPurify-LICENSE $licence_sha256"; do
    set -- $pair
    actual=$(sha256sum "resources/bundle/Web/$1" | cut -d' ' -f1)
    if [ "$actual" != "$2" ]; then
      echo "vendor-dompurify: resources/bundle/Web/$1 is not the pinned upstream file" \
           "(sha256 $actual, expected $2); run: bash scripts/vendor-dompurify.sh" >&2
      exit 1
    fi
  done
  exit 0
fi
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
echo "dompurify@$version vendored into resources/bundle/Web" \
     "(purify.min.js sha256 $(sha256sum resources/bundle/Web/purify.min.js | cut -d' ' -f1))"
