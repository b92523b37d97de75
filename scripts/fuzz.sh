#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang 14, AddressSanitizer and
# UndefinedBehaviorSanitizer in their own build dir, replays the kept regression
# inputs and runs each harness for a bounded time from its seed corpus.
# Any finding (crash, sanitizer report, leak, time-out, memory blow-up) fails the run.
#   scripts/fuzz.sh [HARNESS...]     FUZZ_SEKUNDEN=15 per harness, FUZZ_BAU=build-fuzz
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
sekunden=${FUZZ_SEKUNDEN:-15}
bau=${FUZZ_BAU:-$wurzel/build-fuzz}

CC=clang-14 CXX=clang++-14 cmake -S "$wurzel" -B "$bau" \
  -DGLYFANT_FUZZ=ON -DGLYFANT_SANITIZE=ON -DGLYFANT_BENCH=OFF >/dev/null
if ! cmake --build "$bau" --target fuzz_alle -j"$(nproc)" >"$bau/fuzz-bau.log" 2>&1; then
  tail -n 60 "$bau/fuzz-bau.log"
  echo "fuzz: Bau fehlgeschlagen"
  exit 1
fi

harnesse=("$@")
if [ ${#harnesse[@]} -eq 0 ]; then
  for datei in "$wurzel"/fuzz/*.cpp; do
    [ -e "$datei" ] || continue
    harnesse+=("$(basename "$datei" .cpp)")
  done
fi
if [ ${#harnesse[@]} -eq 0 ]; then
  echo "fuzz: keine Harnesse in fuzz/"
  exit 0
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$wurzel/scripts/lsan.supp"

# the harnesses rewrite a small file for every input: keep it in memory when we can
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
arbeit=$(mktemp -d "${TMPDIR:-/tmp}/glyfant-fuzz.XXXXXX")
trap 'rm -rf "$arbeit"' EXIT
befunde="$bau/fuzz-befunde"
mkdir -p "$befunde"

zusammenfassung=()
fehler=0
for name in "${harnesse[@]}"; do
  programm="$bau/fuzz/$name"
  log="$arbeit/$name.log"
  # kept inputs that once crashed a reader: each must run clean
  regression=("$wurzel/fuzz/regression/$name"/*)
  if [ -e "${regression[0]}" ]; then
    if ! "$programm" -close_fd_mask=1 "${regression[@]}" >"$log" 2>&1; then
      echo "== $name: Regressionseingabe schlaegt fehl"
      tail -n 60 "$log"
      fehler=1
      zusammenfassung+=("$name: REGRESSION")
      continue
    fi
  fi
  mkdir -p "$arbeit/$name/korpus"
  saat="$wurzel/fuzz/korpus/$name"
  [ -d "$saat" ] || saat=
  start=$(date +%s%N)
  status=0
  "$programm" -max_total_time="$sekunden" -timeout=10 -rss_limit_mb=2048 \
    -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="$befunde/$name-" \
    "$arbeit/$name/korpus" ${saat:+"$saat"} >"$log" 2>&1 || status=$?
  dauer_ms=$(( ($(date +%s%N) - start) / 1000000 ))
  laeufe=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if [ "$status" -ne 0 ]; then
    echo "== $name: Befund (Status $status)"
    tail -n 80 "$log"
    ls -1 "$befunde"/"$name"-* 2>/dev/null | sed 's/^/   Eingabe: /'
    fehler=1
    zusammenfassung+=("$name: BEFUND nach ${laeufe:-?} Laeufen")
  else
    zusammenfassung+=("$(printf '%s: %d.%d s, %s Laeufe, keine Befunde' "$name" $((dauer_ms / 1000)) $((dauer_ms % 1000 / 100)) "${laeufe:-?}")")
  fi
done

echo "== Fuzzing (${sekunden} s je Harness)"
printf '   %s\n' "${zusammenfassung[@]}"
exit $fehler
