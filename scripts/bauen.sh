#!/usr/bin/env bash
# Configures and builds one build directory: scripts/bauen.sh DIR [cmake options...]
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
ziel=$1; shift
cmake -S "$wurzel" -B "$ziel" "$@" >/dev/null
cmake --build "$ziel" -j"$(nproc)"
