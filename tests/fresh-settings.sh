#!/bin/sh
# Runs a test program with a home of its own: HOME, the XDG configuration, cache and data
# folders and TMPDIR all in an empty folder made for the run and removed after it, so that no
# test reads what a user, another test or an earlier run left (Qt's file dialogs keep their last
# folder in ~/.config/QtProject.conf). A folder left by a run that was stopped is removed first.
#   fresh-settings.sh <folder> <program> [arguments…]
set -u
dir=$1
shift
rm -rf "$dir"
mkdir -p "$dir/home" "$dir/config" "$dir/cache" "$dir/data" "$dir/tmp" || exit 1
ZVL_FRESH_HOME=$dir/home HOME=$dir/home XDG_CONFIG_HOME=$dir/config XDG_CACHE_HOME=$dir/cache XDG_DATA_HOME=$dir/data TMPDIR=$dir/tmp "$@"
status=$?
rm -rf "$dir"
exit $status
