#!/usr/bin/env bash
# Renews the sample files in beispiele/: renders the page and its learn file
# (scripts/beispielseite.sh), then lets the program's own first learning make
# the network NeuronalesNetzSpektr.dat from them (the test that otherwise
# checks that network writes it).
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
bash "$wurzel/scripts/beispielseite.sh" "$wurzel/beispiele"
bash "$wurzel/scripts/bauen.sh" "$wurzel/build" >/dev/null
cd "$wurzel/build/tests"
GLYFANT_QUELLE="$wurzel" GLYFANT_BEISPIELE_SCHREIBEN=1 ./test_beispiele \
  --gtest_filter=Beispiele.NetzIstDasErsteLernenDerLerndatei >/dev/null
GLYFANT_QUELLE="$wurzel" ./test_beispiele
echo "beispiele/ erneuert"
