#!/usr/bin/env bash
# Installs what is missing, builds glyfant and runs it with the given arguments.
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
bash "$wurzel/scripts/install-deps.sh"
bash "$wurzel/scripts/bauen.sh" "$wurzel/build" -DGLYFANT_BENCH=OFF
# the screen table shipped with the library
export h="$wurzel/ruduvari1/h"
exec "$wurzel/build/glyfant" "$@"
