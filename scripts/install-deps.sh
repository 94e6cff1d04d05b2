#!/usr/bin/env bash
# Installs the Debian packages a make target needs, once; quiet when all are there.
#   install-deps.sh run       build and run the programs (make run, make install)
#   install-deps.sh package   the above, and build and check the Debian package (make package)
#   install-deps.sh test      the above, and every test, benchmark, fuzz and compiler flavour
set -euo pipefail

# The invoice: pugixml writes the e-invoice, nettle the register's digests; cairo and pango draw
# the PDF in DejaVu Sans, qpdf makes it PDF/A with the sRGB profile of icc-profiles-free.
run=(cmake make g++ pkg-config libncurses-dev libtomlplusplus-dev libpugixml-dev nettle-dev
     libcairo2-dev libpango1.0-dev libqpdf-dev fonts-dejavu-core icc-profiles-free)
# dpkg-shlibdeps (dpkg-dev) and file find the package's dependencies; lintian checks it.
package=(dpkg-dev file lintian)
# poppler-utils and qpdf check the invoice PDF; Java, Saxon and xmllint run the e-invoice
# validator (../shared/einvoice/validate) in the tests.
test=(clang libclang-rt-dev googletest libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev
      tmux faketime hledger python3 time strace poppler-utils qpdf default-jre-headless
      libsaxonhe-java libxml2-utils)

case "${1:-}" in
    run) packages=("${run[@]}") ;;
    package) packages=("${run[@]}" "${package[@]}") ;;
    test) packages=("${run[@]}" "${package[@]}" "${test[@]}") ;;
    *)
        echo "Usage: $0 run|package|test" >&2
        exit 2
        ;;
esac

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
