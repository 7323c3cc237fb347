#!/usr/bin/env bash
# Set-up and everyday commands: installs the Debian packages that are missing,
# builds, and then runs the editor, the tests or the benchmarks.
#   ./dev.sh run [file.pas]   build and start the editor
#   ./dev.sh test             build and run every test (starts Xvfb when no display is set)
#   ./dev.sh bench            build and run the benchmarks
set -euo pipefail
cd "$(dirname "$0")"
here=$(pwd)

need_packages() {
  local missing=()
  local pkg
  for list in "$@"; do
    while read -r pkg; do
      [[ -z "$pkg" || "$pkg" == \#* ]] && continue
      dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done <"scripts/deps/$list.txt"
  done
  ((${#missing[@]} == 0)) && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)"
}

cmd=${1:-}
shift || true
case "$cmd" in
  run)
    need_packages run
    build build -DVEMRA_TESTS=OFF
    exec build/src/app/Vemra_lin "$@"
    ;;
  test)
    need_packages run test
    build build
    cd build
    exec "$here/scripts/with-display" ctest --output-on-failure -j"$(nproc)" "$@"
    ;;
  bench)
    need_packages run test
    build build-bench -DVEMRA_TESTS=OFF -DVEMRA_BENCH=ON -DCMAKE_BUILD_TYPE=Release
    for b in build-bench/bench/*_bench; do "$here/scripts/with-display" "$b" "$@"; done
    "$here/scripts/with-display" bench/startup-time build-bench
    ;;
  *)
    echo "usage: $0 run [file.pas] | test | bench" >&2
    exit 2
    ;;
esac
