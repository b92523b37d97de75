#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang 14, AddressSanitizer and
# UndefinedBehaviorSanitizer in their own build dir and runs each of them:
#   scripts/fuzz.sh [HARNESS...]
#     the test command's run, the same on every call: replays the kept inputs
#     (fuzz/regression/NAME and fuzz/korpus/NAME), then fuzzes from them with
#     seed 1 for a fixed number of runs (the table below; FUZZ_LAEUFE sets one
#     number for all), writing new inputs into an empty temporary corpus.
#   scripts/fuzz.sh --zufall [HARNESS...]
#     a longer search: the same replay, then FUZZ_SEKUNDEN (300) per harness
#     from a random seed (printed, for a rerun with -seed=), growing a corpus
#     kept in the build dir (BAU/fuzz-korpus/NAME).
# Any finding (crash, sanitizer report, leak, time-out, memory blow-up) fails
# the run; its input lands in BAU/fuzz-befunde/. Once the reader is mended,
# copy the input into fuzz/regression/NAME/: every later run replays it.
# FUZZ_BAU sets the build dir (default build-fuzz).
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
bau=${FUZZ_BAU:-$wurzel/build-fuzz}
zufall=0
if [ "${1:-}" = --zufall ]; then
  zufall=1
  shift
fi
sekunden=${FUZZ_SEKUNDEN:-300}

# Runs per harness of the fixed run: 2 to 25 s each, about 80 s for all on a
# 2-core machine shared with other work. Harnesses not named here take
# standard_laeufe.
standard_laeufe=100000
declare -A laeufe_je=([fuzz_matrix]=10000 [fuzz_netzdatei]=5000 [fuzz_laden]=20000)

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
# a slow input or one that eats memory is a finding as well
grenzen=(-timeout=10 -rss_limit_mb=2048)

# With a fixed seed and number of runs libFuzzer repeats itself, as long as
# nothing depends on the clock (no -max_total_time; -reload=0, the rereading
# of the corpus every second) or on addresses: the compare operands it learns
# (-use_cmp) hold pointers, which move with address space layout
# randomisation. So the fixed run goes without that randomisation. Where the
# system forbids that (some container profiles do), it goes without the
# compare operands, and a rerun may still take a slightly different path.
fest=()
fest_art="Adressen fest"
if [ $zufall -eq 0 ]; then
  if setarch "$(uname -m)" -R true 2>/dev/null; then
    fest=(setarch "$(uname -m)" -R)
  else
    fest_art="ohne Vergleichsoperanden (-use_cmp=0)"
  fi
fi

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
  quellen=()
  for dir in "$wurzel/fuzz/regression/$name" "$wurzel/fuzz/korpus/$name"; do
    if [ -d "$dir" ]; then quellen+=("$dir"); fi
  done
  # every kept input (one that once crashed a reader, or a seed) runs clean
  gespeichert=()
  for dir in ${quellen[@]+"${quellen[@]}"}; do
    for datei in "$dir"/*; do
      if [ -f "$datei" ]; then gespeichert+=("$datei"); fi
    done
  done
  if [ ${#gespeichert[@]} -gt 0 ]; then
    if ! "$programm" "${grenzen[@]}" -close_fd_mask=1 "${gespeichert[@]}" >"$log" 2>&1; then
      echo "== $name: gespeicherte Eingabe schlaegt fehl"
      tail -n 60 "$log"
      fehler=1
      zusammenfassung+=("$name: GESPEICHERTE EINGABE")
      continue
    fi
  fi

  if [ $zufall -eq 1 ]; then
    korpus="$bau/fuzz-korpus/$name"
    mkdir -p "$korpus"
    lauf=(-max_total_time="$sekunden")
  else
    # a fresh corpus each time, so that a rerun starts from the same inputs
    korpus="$arbeit/$name/korpus"
    mkdir -p "$korpus"
    laeufe=${FUZZ_LAEUFE:-${laeufe_je[$name]:-$standard_laeufe}}
    lauf=(-seed=1 -runs="$laeufe" -reload=0)
    if [ ${#fest[@]} -eq 0 ]; then lauf+=(-use_cmp=0); fi
  fi
  start=$(date +%s%N)
  status=0
  ${fest[@]+"${fest[@]}"} "$programm" "${lauf[@]}" "${grenzen[@]}" \
    -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="$befunde/$name-" \
    "$korpus" ${quellen[@]+"${quellen[@]}"} >"$log" 2>&1 || status=$?
  dauer_ms=$(( ($(date +%s%N) - start) / 1000000 ))
  gelaufen=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  saat=$(sed -n 's/^INFO: Seed: *//p' "$log" | head -n 1)
  stand=$(sed -n 's/^#[0-9]*[[:space:]]*DONE[[:space:]]*cov: \([0-9]*\) ft: \([0-9]*\) corp: \([0-9]*\).*/cov \1, ft \2, Korpus \3/p' "$log")
  if [ "$status" -ne 0 ]; then
    echo "== $name: Befund (Status $status, Saat ${saat:-?})"
    tail -n 80 "$log"
    ls -1 "$befunde"/"$name"-* 2>/dev/null | sed 's/^/   Eingabe: /'
    fehler=1
    zusammenfassung+=("$name: BEFUND nach ${gelaufen:-?} Laeufen (Saat ${saat:-?})")
  else
    zeile=$(printf '%s: %d.%d s, %s Laeufe, keine Befunde (%s' "$name" $((dauer_ms / 1000)) \
      $((dauer_ms % 1000 / 100)) "${gelaufen:-?}" "${stand:-?}")
    if [ $zufall -eq 1 ]; then zeile+=", Saat ${saat:-?}"; fi
    zusammenfassung+=("$zeile)")
  fi
done

if [ $zufall -eq 1 ]; then
  echo "== Fuzzing mit Zufallssaat (${sekunden} s je Harness)"
else
  echo "== Fuzzing mit Saat 1 und fester Zahl von Laeufen, $fest_art"
fi
printf '   %s\n' "${zusammenfassung[@]}"
exit $fehler
