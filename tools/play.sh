#!/usr/bin/env bash
# Builds the game, generates its data tree into build/run and starts the game there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j"$(nproc)" --target orv datatree
cd build/run
exec ./orv
