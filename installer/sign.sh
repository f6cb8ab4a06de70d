#!/bin/sh
# Signs FILE in place with the release's certificate (GH_SIGN_CERT, PEM, with any intermediate
# certificates after it) and key (GH_SIGN_KEY, PEM). A key with a pass phrase reads it from the
# file GH_SIGN_PASS_FILE; GH_SIGN_TIMESTAMP_URL adds a time stamp, so the signature outlives the
# certificate.
set -eu
file=$1
: "${GH_SIGN_CERT:?GH_SIGN_CERT names the signing certificate}" "${GH_SIGN_KEY:?GH_SIGN_KEY names its key}"
set -- sign -certs "$GH_SIGN_CERT" -key "$GH_SIGN_KEY" -n Glyphard -i https://www.hanvara.example -h sha256
if [ -n "${GH_SIGN_PASS_FILE:-}" ]; then set -- "$@" -readpass "$GH_SIGN_PASS_FILE"; fi
if [ -n "${GH_SIGN_TIMESTAMP_URL:-}" ]; then set -- "$@" -ts "$GH_SIGN_TIMESTAMP_URL"; fi
rm -f "$file.signed"
osslsigncode "$@" -in "$file" -out "$file.signed" >/dev/null
mv -f "$file.signed" "$file"
