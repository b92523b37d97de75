#!/usr/bin/env bash
# Installs what is missing, builds glyfant and glyfant-lesen beside it and
# runs glyfant with the given arguments.
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
bash "$wurzel/scripts/install-deps.sh" >&2
# only the programs (the tests and benchmarks are built by scripts/test.sh);
# build messages to standard error, standard output is the program's
BAU_ZIEL="glyfant glyfant-lesen" bash "$wurzel/scripts/bauen.sh" "$wurzel/build" >&2
# the screen table shipped with the library
export h="$wurzel/ruduvari1/h"
exec "$wurzel/build/glyfant" "$@"
