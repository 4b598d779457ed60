#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each in turn for
# SECONDS (default 30), seeded with the shared sample documents. What a run finds is
# kept in build-fuzz/corpus/<target>/ for the next one; a crash leaves its input in
# build-fuzz/crashes/ and makes the script fail.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SECONDS_EACH="${1:-30}"
TARGETS=(docx_reader_fuzz engine_fuzz)
SEEDS="$ROOT/../shared/corpus"

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found, nothing fuzzed"
  exit 0
fi
# clang without libFuzzer's runtime (libclang-rt-*-dev on Debian) cannot build the targets.
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
  echo "fuzz: clang++ cannot link libFuzzer here, nothing fuzzed"
  exit 0
fi
cd "$ROOT"
if [ ! -f build-fuzz/build.ninja ]; then
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKESTRANE_FUZZ=ON "${launcher[@]}" >/dev/null
fi
set +e
cmake --build build-fuzz --target "${TARGETS[@]}" -- -j"$(nproc)" | grep -v -E '^\[[0-9]+/[0-9]+\]|^ninja: no work to do|^-- '
built=${PIPESTATUS[0]}
set -e
if [ "$built" -ne 0 ]; then exit "$built"; fi
mkdir -p build-fuzz/crashes
status=0
for target in "${TARGETS[@]}"; do
  corpus="build-fuzz/corpus/$target"
  mkdir -p "$corpus"
  seeds=()
  if [ -d "$SEEDS" ]; then seeds=("$SEEDS"); fi
  echo "fuzz: $target for ${SECONDS_EACH}s"
  if ! "build-fuzz/fuzz/$target" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 -timeout=30 \
       -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$target-" "$corpus" "${seeds[@]}" \
       >"build-fuzz/$target.log" 2>&1; then
    echo "fuzz: $target failed, see build-fuzz/$target.log"
    tail -n 40 "build-fuzz/$target.log"
    status=1
  fi
  grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "build-fuzz/$target.log" | tail -n 2 || true
done
exit "$status"
