#!/usr/bin/env bash
# Checks a built Debian package as Debian's archive would: any lintian error fails, warnings are
# shown.
set -euo pipefail
if [ $# -ne 1 ]; then
    echo "Usage: $0 PACKAGE.deb" >&2
    exit 2
fi
lintian --fail-on error "$1"
