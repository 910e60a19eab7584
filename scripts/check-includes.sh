#!/bin/sh
# Includes point only down the layers: base/ includes only base/; document/ only
# base/ and document/; platform/ only base/ and platform/ (never document/).
# Prints each include that reaches up and fails when there is one.
set -eu
cd "$(dirname "$0")/.."
status=0
check() { # folder, allowed top folders (a regex alternation)
    hits=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' "$1" --include='*.h' --include='*.cpp' \
        | grep -vE "#[[:space:]]*include[[:space:]]*\"($2)/" || true)
    if [ -n "$hits" ]; then
        echo "$1/ includes a folder above it (allowed: $2):"
        echo "$hits"
        status=1
    fi
}
check base 'base'
check document 'base|document'
check platform 'base|platform'
exit $status
