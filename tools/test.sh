#!/usr/bin/env bash
# Builds and runs every test: the plain build, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz targets for a bounded time each.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs="$(nproc)"
fuzz_seconds="${ORV_FUZZ_SECONDS:-30}"

echo "== tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_TESTS=ON -DORV_DATA=ON > /dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
top="$(pwd)"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON -DORV_DATA=OFF -DORV_TREE_DIR="$top/build/run" > /dev/null
cmake --build build-asan -j"$jobs" --target orv_tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== network link tests under ThreadSanitizer"
# Only the network tests: the link's threads, locks and flags are the program's shared state.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_TSAN=ON -DORV_DATA=OFF -DORV_TREE_DIR="$top/build/run" > /dev/null
cmake --build build-tsan -j"$jobs" --target orv_net_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --test-dir build-tsan --output-on-failure -j"$jobs" \
	-R '^(Loopback|FakePeerHost)\.'

echo "== fuzz targets (${fuzz_seconds}s each)"
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_FUZZ=ON > /dev/null
cmake --build build-fuzz -j"$jobs"
for target in "$top"/build-fuzz/tests/fuzz/fuzz_*; do
	name="$(basename "$target")"
	corpus="$top/build-fuzz/corpus/$name"
	seeds="$top/tests/fuzz/seeds/${name#fuzz_}"
	scratch="$top/build-fuzz/scratch/$name"
	mkdir -p "$corpus" "$scratch"
	# A target may also name files of the generated tree as seeds, one glob per line.
	if [ -f "$seeds.tree" ]; then
		while read -r pattern; do
			[ -n "$pattern" ] || continue
			for file in $top/build/run/$pattern; do
				[ -f "$file" ] && cp -f "$file" "$corpus/$(echo "${file#$top/build/run/}" | tr / _)"
			done
		done < "$seeds.tree"
	fi
	echo "-- $name"
	# The targets read and write their files in the working folder. A passing run shows its
	# closing lines; a failing one its whole output, and the command fails.
	output="$top/build-fuzz/scratch/$name.out"
	if (cd "$scratch" && "$target" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
		-print_final_stats=1 "$corpus" $( [ -d "$seeds" ] && echo "$seeds" ) > "$output" 2>&1); then
		tail -n 12 "$output"
	else
		cat "$output"
		echo "== fuzz target $name failed"
		exit 1
	fi
done
echo "== all tests passed"
