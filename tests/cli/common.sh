# The start every command-line test shares, sourced first: `. "$(dirname "$0")/common.sh"`.
# $zvl is the program under test (the script's first argument); fail says what is wrong and
# makes the script's status 1; $tmp is a scratch folder, removed when the script ends.
set -u
zvl=$1
status=0
fail() { echo "FAIL: $*"; status=1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
