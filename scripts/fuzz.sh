#!/usr/bin/env bash
# Builds every fuzz target into build-fuzz/ (clang, libFuzzer, address and undefined-
# behaviour sanitizers) and runs each for SECONDS (default 30) from its seeds. New inputs
# the fuzzer finds are kept in build-fuzz/fuzz-corpus/NAME for the next run; a crash is
# written to build-fuzz/fuzz-artifacts/NAME/ and makes the script fail.
#   scripts/fuzz.sh build   only builds them (./test builds them while its tests run)
# Without clang or its fuzzer runtime it says so in one line and succeeds.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_ONLY=0
if [ "${1:-}" = build ]; then BUILD_ONLY=1; fi
SECONDS_PER_TARGET="${1:-30}"
BUILD="$ROOT/build-fuzz"

probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/p.cpp"
if ! command -v clang++ >/dev/null 2>&1 ||
   ! clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then
  echo "fuzzing skipped: clang++ with its libFuzzer runtime is not installed"
  exit 0
fi

if [ ! -f "$BUILD/build.ninja" ]; then
  launcher=()
  if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKESTRANE_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
fi
set +e
cmake --build "$BUILD" --target fuzz -- -j"$(nproc)" | grep -v -E '^\[[0-9]+/[0-9]+\]|^ninja: no work to do|^-- '
built=${PIPESTATUS[0]}
set -e
if [ "$built" -ne 0 ]; then exit 1; fi
if [ "$BUILD_ONLY" -eq 1 ]; then exit 0; fi

# Fuzzing runs without leak checks, at full speed; then every input kept is run once more
# with them. Leaks of the libraries themselves (not of our code) are listed in
# fuzz/lsan.supp; matching them needs the slow unwinder, as the libraries keep no frame
# pointers.
fuzz_target() {  # NAME SEEDS-FILE: fuzzes one target, then checks what it kept for leaks
  local name="$1" seeds="$2"
  local corpus="$BUILD/fuzz-corpus/$name"
  local artifacts="$BUILD/fuzz-artifacts/$name/"
  local log="$BUILD/fuzz-$name.log"
  mkdir -p "$corpus" "$artifacts"
  # Seed folders that are not there (the sample documents beside a clone made elsewhere)
  # are left out rather than ending the run.
  local seed_dirs=() dir
  while IFS= read -r dir; do
    if [ -n "$dir" ] && [ -d "$dir" ]; then seed_dirs+=("$dir"); fi
  done <"$seeds"
  # The first directory receives what the fuzzer finds; the seed directories are only read.
  ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" "$BUILD/fuzz/fuzz_$name" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 \
      -detect_leaks=0 -artifact_prefix="$artifacts" "$corpus" "${seed_dirs[@]}" >"$log" 2>&1 &&
    ASAN_OPTIONS="fast_unwind_on_malloc=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
      LSAN_OPTIONS="suppressions=$ROOT/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
      "$BUILD/fuzz/fuzz_$name" -runs=0 -artifact_prefix="$artifacts" "$corpus" "${seed_dirs[@]}" >>"$log" 2>&1
}

# A fuzzer is one process on one core: as many targets run at once as there are cores,
# each with a core of its own for its whole time.
names=()
for seeds in "$BUILD"/fuzz/*.seeds; do
  name="$(basename "$seeds" .seeds)"
  names+=("$name")
  rm -f "$BUILD/fuzz-$name.status"
  echo "fuzzing $name for ${SECONDS_PER_TARGET}s"
  (
    status=0
    fuzz_target "$name" "$seeds" || status=$?
    echo "$status" >"$BUILD/fuzz-$name.status"
  ) &
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
done
wait

status=0
for name in "${names[@]}"; do
  log="$BUILD/fuzz-$name.log"
  if [ "$(cat "$BUILD/fuzz-$name.status" 2>/dev/null)" != 0 ]; then
    echo "fuzz_$name failed; see $log and $BUILD/fuzz-artifacts/$name/"
    tail -n 30 "$log"
    status=1
  else
    echo "fuzz_$name: $(grep -E 'DONE' "$log" | head -n 1)"
  fi
done
exit "$status"
