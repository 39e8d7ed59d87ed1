#!/usr/bin/env bash
# The data generator writes the same bytes on every run: two fresh trees must be identical.
set -euo pipefail
generator="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$generator" "$work/first" > /dev/null
"$generator" "$work/second" > /dev/null
diff -r -q "$work/first" "$work/second"
count="$(find "$work/first" -type f | wc -l)"
[ "$count" -gt 1000 ] || { echo "only $count files generated"; exit 1; }
echo "identical trees of $count files"
