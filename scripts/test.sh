#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once with -O2, once with
# AddressSanitizer + UndefinedBehaviorSanitizer (any report fails the run).
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
bash "$wurzel/scripts/install-deps.sh"
jobs=$(nproc)

echo "== Bau und Tests (-O2)"
bash "$wurzel/scripts/bauen.sh" "$wurzel/build" -DGLYFANT_BENCH=ON
(cd "$wurzel/build" && ctest --output-on-failure -j"$jobs")

echo "== Bau und Tests mit AddressSanitizer + UndefinedBehaviorSanitizer"
bash "$wurzel/scripts/bauen.sh" "$wurzel/build-san" -DGLYFANT_SANITIZE=ON -DGLYFANT_BENCH=OFF
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$wurzel/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
(cd "$wurzel/build-san" && ctest --output-on-failure -j"$jobs")

if [ -x "$wurzel/scripts/fuzz.sh" ]; then
  echo "== Fuzzing"
  bash "$wurzel/scripts/fuzz.sh"
fi
echo "== alle Tests bestanden"
