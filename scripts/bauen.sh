#!/usr/bin/env bash
# Configures and builds one build directory:
#   scripts/bauen.sh DIR [cmake options...]   every target
#   BAU_ZIEL=glyfant scripts/bauen.sh DIR ...  only that target
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
ziel=$1; shift
cmake -S "$wurzel" -B "$ziel" "$@" >/dev/null
cmake --build "$ziel" -j"$(nproc)" ${BAU_ZIEL:+--target "$BAU_ZIEL"}
