#!/usr/bin/env bash
# Builds and runs every test: the plain build, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz targets for a bounded time each, as many at a time
# as the machine has cores.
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

echo "== network link and loading thread tests under ThreadSanitizer"
# Only where threads meet: the network link's threads, locks and flags, and the unit types
# loaded on several threads with their log lines held back in order.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_TSAN=ON -DORV_DATA=OFF -DORV_TREE_DIR="$top/build/run" > /dev/null
cmake --build build-tsan -j"$jobs" --target orv_net_tests orv_core_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --test-dir build-tsan --output-on-failure -j"$jobs" \
	-R '^(Loopback|FakePeerHost|LoadJobsTest|LoadThreadsTest|LogTest|UnitTypesTest)\.'

echo "== fuzz targets (${fuzz_seconds}s each, ${jobs} at a time)"
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_FUZZ=ON > /dev/null
cmake --build build-fuzz -j"$jobs"

# Fills the target's corpus with the files of the generated tree its seeds name, one glob
# per line.
prepare_corpus() {
	local name="$1" corpus="$top/build-fuzz/corpus/$1" seeds="$top/tests/fuzz/seeds/${1#fuzz_}"
	mkdir -p "$corpus" "$top/build-fuzz/scratch/$name"
	if [ -f "$seeds.tree" ]; then
		while read -r pattern; do
			[ -n "$pattern" ] || continue
			for file in $top/build/run/$pattern; do
				[ -f "$file" ] && cp -f "$file" "$corpus/$(echo "${file#$top/build/run/}" | tr / _)"
			done
		done < "$seeds.tree"
	fi
	return 0
}

# Runs one target in its own scratch folder (the targets read and write their files in the
# working folder); its whole output goes to NAME.out, its exit status to NAME.status.
run_target() {
	local target="$1" name
	name="$(basename "$target")"
	local corpus="$top/build-fuzz/corpus/$name" seeds="$top/tests/fuzz/seeds/${name#fuzz_}"
	local output="$top/build-fuzz/scratch/$name.out" status=0
	(cd "$top/build-fuzz/scratch/$name" && "$target" -max_total_time="$fuzz_seconds" -timeout=10 \
		-rss_limit_mb=2048 -print_final_stats=1 "$corpus" $( [ -d "$seeds" ] && echo "$seeds" )) \
		> "$output" 2>&1 || status=$?
	echo "$status" > "$top/build-fuzz/scratch/$name.status"
}

targets=("$top"/build-fuzz/tests/fuzz/fuzz_*)
for target in "${targets[@]}"; do
	name="$(basename "$target")"
	prepare_corpus "$name"
	rm -f "$top/build-fuzz/scratch/$name.status"
done
# As many targets at a time as the machine has cores, each for its whole time.
running=0
for target in "${targets[@]}"; do
	if [ "$running" -ge "$jobs" ]; then
		wait -n || true
		running=$((running - 1))
	fi
	run_target "$target" &
	running=$((running + 1))
done
wait || true
# A passing run shows its closing lines; a failing one its whole output, and the command
# fails once every target has been shown.
failed=()
for target in "${targets[@]}"; do
	name="$(basename "$target")"
	output="$top/build-fuzz/scratch/$name.out"
	echo "-- $name"
	if [ "$(cat "$top/build-fuzz/scratch/$name.status" 2>/dev/null || echo missing)" = "0" ]; then
		tail -n 12 "$output"
	else
		cat "$output" 2>/dev/null || true
		echo "== fuzz target $name failed"
		failed+=("$name")
	fi
done
if [ "${#failed[@]}" -gt 0 ]; then
	echo "== fuzz targets failed: ${failed[*]}"
	exit 1
fi
echo "== all tests passed"
