#!/usr/bin/env bash
# Set-up and everyday commands: installs the Debian packages that are missing,
# builds, and then runs the editor, the tests or the benchmarks.
#   ./dev.sh run [file.pas]   build (in build-run/) and start the editor
#   ./dev.sh test             build (in build/) and run every test (starts Xvfb when no display is set)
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
  local sudo=()
  if ((EUID != 0)); then
    # Without root the only way to install is sudo; without it, an
    # administrator has to, so say exactly what to run and stop.
    if ! command -v sudo >/dev/null 2>&1; then
      echo "Missing Debian packages: ${missing[*]}" >&2
      echo "Ask an administrator to install them with:" >&2
      echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "Installing missing packages: ${missing[*]}"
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
    # A folder of its own: switching tests off here must never leave the
    # test command's folder without them.
    build build-run -DVEMRA_TESTS=OFF
    exec build-run/src/app/Vemra_lin "$@"
    ;;
  test)
    need_packages run test
    # Tests are switched on explicitly, whatever the folder's cache says, and
    # a run that finds no test is a failure, never a green.
    build build -DVEMRA_TESTS=ON
    cd build
    exec "$here/scripts/with-display" ctest --no-tests=error --output-on-failure -j"$(nproc)" "$@"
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
