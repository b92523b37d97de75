#!/usr/bin/env bash
# Configures and builds one build directory:
#   scripts/bauen.sh DIR [cmake options...]   every target
#   BAU_ZIEL="glyfant glyfant-lesen" scripts/bauen.sh DIR ...  only these targets
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
ziel=$1; shift
cmake -S "$wurzel" -B "$ziel" "$@" >/dev/null
# shellcheck disable=SC2086 # BAU_ZIEL: a list of target names
cmake --build "$ziel" -j"$(nproc)" ${BAU_ZIEL:+--target $BAU_ZIEL}
