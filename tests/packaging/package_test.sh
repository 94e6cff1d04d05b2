#!/usr/bin/env bash
# Builds the Debian package and a `make install` tree from a finished build folder into a scratch
# folder, lints the package, and checks what lintian cannot know: the maintainer is the build's
# setting, and both carry the completions, the package alone the Debian changelog.
set -euo pipefail
build=$(realpath "$1")
scripts=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failed=0
expect() {  # DESCRIPTION COMMAND...
    local description=$1
    shift
    if ! "$@"; then
        echo "FAILED: $description"
        failed=1
    fi
}

cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >/dev/null
package=$(echo "$scratch"/package/*.deb)
"$scripts/lint-package.sh" "$package"

maintainer=$(sed -n 's/^GANDELOR_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")
expect "Maintainer is GANDELOR_MAINTAINER" \
    test "$(dpkg-deb -f "$package" Maintainer)" = "$maintainer"
expect "the description names GANDELKO and GANDELOR_DATA" \
    bash -c '[[ $(dpkg-deb -f "$1" Description) == *GANDELKO*GANDELOR_DATA* ]]' - "$package"
dpkg-deb -x "$package" "$scratch/root"
expect "the changelog is signed by GANDELOR_MAINTAINER" \
    zgrep -qF -- " -- $maintainer  " "$scratch/root/usr/share/doc/gandelor/changelog.Debian.gz"

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
for root in "$scratch/root/usr" "$scratch/prefix"; do
    for file in share/bash-completion/completions/gandelor share/bash-completion/completions/gandelko \
        share/doc/gandelor/copyright share/man/man1/gandelor.1.gz bin/gandelko \
        lib/gandelor/modules/invoice-pdf.so; do
        expect "$root has $file" test -f "$root/$file"
    done
done
expect "make install leaves the Debian changelog to the package" \
    test ! -e "$scratch/prefix/share/doc/gandelor/changelog.Debian.gz"
exit $failed
