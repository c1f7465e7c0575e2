#!/usr/bin/env bash
# Installs what is missing, builds Quindra and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target quindra
exec build/app/quindra
