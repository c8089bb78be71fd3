#!/usr/bin/env bash
# Installs what the fuzz build needs besides the project's own packages: clang, and the
# compiler-rt runtime that gives clang -fsanitize=fuzzer (libFuzzer) and the sanitizers.
set -euo pipefail
exec "$(dirname "$0")/setup.sh" clang libclang-rt-14-dev
