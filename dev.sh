#!/usr/bin/env bash
# Set-up and everyday commands: installs the Debian packages that are missing,
# builds, and then runs the editor, the tests or the benchmarks.
#   ./dev.sh run [file.pas]   build (in build-run/) and start the editor
#   ./dev.sh test             build (in build/) and run every test (starts Xvfb when no display is set)
#   ./dev.sh bench            build and run every benchmark the README lists
set -euo pipefail
cd "$(dirname "$0")"
here=$(pwd)

logs=$here/build-logs
mkdir -p "$logs"

# step LOG MESSAGE COMMAND...: says MESSAGE on one line, keeps the command's
# output in LOG, and shows the end of it when the command fails.
step() {
  local log=$1 message=$2
  shift 2
  echo "$message"
  if ! "$@" >"$log" 2>&1; then
    echo "Failed; the last lines of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
}

admin_line() {
  echo "Missing Debian packages: $*" >&2
  echo "Ask an administrator to install them with:" >&2
  echo "  apt-get update && apt-get install -y --no-install-recommends $*" >&2
  exit 1
}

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
    # Without root the only way to install is sudo; a user without it, or
    # whom sudo refuses, needs an administrator: say exactly what to run.
    command -v sudo >/dev/null 2>&1 || admin_line "${missing[@]}"
    # Asked without a password first: a user sudo lets run apt-get so goes
    # on, and one it never lets in at all (sudo -n -v answers "may not run
    # sudo" without asking) gets the administrator's line at once. Only a
    # password sudo wants is worth a prompt.
    if ! LC_ALL=C sudo -n -l apt-get >/dev/null 2>&1; then
      local answer
      answer=$(LC_ALL=C sudo -n -v 2>&1) || true
      [[ "$answer" == *"password is required"* ]] || admin_line "${missing[@]}"
      echo "Installing needs root rights; sudo asks for your password."
      sudo -v 2>/dev/null && sudo -l apt-get >/dev/null 2>&1 || admin_line "${missing[@]}"
    fi
    sudo=(sudo)
  fi
  step "$logs/apt.log" "Installing ${#missing[@]} Debian packages (log: build-logs/apt.log)..." \
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive sh -c \
    'apt-get update -q && apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "$@"' sh "${missing[@]}"
}

build() {
  local dir=$1
  shift
  local first=""
  [[ -f "$dir/CMakeCache.txt" ]] || first=" (the first time takes several minutes)"
  step "$logs/$dir.log" "Building in $dir/$first (log: build-logs/$dir.log)..." \
    bash -c 'cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${@:2}" && cmake --build "$1" -j"$(nproc)"' \
    bash "$dir" "$@"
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
    echo "Running $(ctest -N | sed -n 's/^Total Tests: //p') tests..."
    exec "$here/scripts/with-display" ctest --no-tests=error --output-on-failure -j"$(nproc)" "$@"
    ;;
  bench)
    need_packages run test
    build build-bench -DVEMRA_TESTS=OFF -DVEMRA_BENCH=ON -DCMAKE_BUILD_TYPE=Release
    for b in build-bench/bench/*_bench; do "$here/scripts/with-display" "$b" "$@"; done
    "$here/scripts/with-display" bench/startup-time build-bench
    "$here/scripts/with-display" bench/startup-stages build-bench
    "$here/scripts/with-display" bench/layout-parts build-bench
    "$here/scripts/with-display" bench/open-to-idle build-bench bench/data/sample.pas
    ;;
  *)
    echo "usage: $0 run [file.pas] | test | bench" >&2
    exit 2
    ;;
esac
