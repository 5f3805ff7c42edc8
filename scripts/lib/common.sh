# Sourced by every script: moves to the project's root, supplies installing and building, and ends the script with a
# one-line verdict.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
# A quiet step says that it is still at work this often, in seconds.
heartbeat=20
# What the verdict adds to "passed" or "FAILED"; a script may set it.
outcome=
step=

note() {
  step=$*
  printf '==> %s\n' "$*" >&2
}

# The last line of every script: whether it passed, and how long it took.
verdict() {
  local status=$1 took="$((SECONDS / 60))m $((SECONDS % 60))s"
  if ((status == 0)); then
    printf '%s: passed%s in %s\n' "${0##*/}" "${outcome:+ ($outcome)}" "$took" >&2
  else
    printf '%s: FAILED%s after %s, exit code %d\n' "${0##*/}" "${outcome:+ ($outcome)}" "$took" "$status" >&2
  fi
}
trap 'verdict $?' EXIT

# A signal ends the script as it would end a shell, with 128 and the signal's number, so that the verdict reads FAILED
# and not the status of the last command that had finished. A quiet step still running in the background goes too.
quiet_pid=
stop() {
  if [[ -n $quiet_pid ]]; then kill "$quiet_pid" 2>/dev/null || true; fi
  printf '%s: stopped by SIG%s\n' "${0##*/}" "$1" >&2
  exit $((128 + $(kill -l "$1")))
}
trap 'stop HUP' HUP
trap 'stop INT' INT
trap 'stop TERM' TERM

fail() {
  printf '%s: %s\n' "${0##*/}" "$*" >&2
  exit 1
}

# Runs a command and shows its output only if it fails. While it runs, it says now and then that the step goes on.
quietly() {
  local log pid status=0 start=$SECONDS next=$heartbeat
  log=$(mktemp)
  "$@" >"$log" 2>&1 &
  pid=$!
  quiet_pid=$pid
  while kill -0 "$pid" 2>/dev/null; do
    sleep 0.2
    if ((SECONDS - start >= next)); then
      printf '==> %s: still at it after %d s\n' "${step:-$1}" "$next" >&2
      ((next += heartbeat))
    fi
  done
  wait "$pid" || status=$?
  quiet_pid=
  if ((status != 0)); then cat "$log" >&2; fi
  rm -f "$log"
  ((status == 0)) || fail "failed: $*"
}

as_root() {
  if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

can_install() {
  grep -qsx 'VERSION_CODENAME=bookworm' /etc/os-release && { ((EUID == 0)) || command -v sudo >/dev/null; }
}

# Whether a command, a header (NAME.h) or an absolute path (which may be a pattern) is on this machine.
is_present() {
  case $1 in
    /*) compgen -G "$1" ;;
    *.h) compgen -G "/usr/include/$1" || compgen -G "/usr/include/*/$1" || compgen -G "/usr/local/include/$1" ;;
    *) PATH=$PATH:/usr/sbin command -v "$1" ;;
  esac >/dev/null
}

# A package of another processor (NAME:ARCH, such as wine32:i386) installs once dpkg knows that architecture.
add_architectures() {
  local package arch known
  known=$(dpkg --print-architecture && dpkg --print-foreign-architectures)
  for package in "$@"; do
    [[ $package == *:* ]] || continue
    arch=${package##*:}
    grep -qx "$arch" <<<"$known" && continue
    note "Adding the $arch architecture to dpkg"
    as_root dpkg --add-architecture "$arch"
    known+=$'\n'$arch
  done
}

# Debian starts a server as soon as it is installed, and at every boot. The tests start their own, so prevent both.
install_packages() (
  local policy=/usr/sbin/policy-rc.d
  note "Installing $*"
  add_architectures "$@"
  if [[ ! -e $policy ]]; then
    trap 'as_root rm -f "$policy"' EXIT
    printf '#!/bin/sh\nexit 101\n' | as_root tee "$policy" >/dev/null
    as_root chmod +x "$policy"
  fi
  as_root apt-get update -qq || note "Some package lists could not be updated; going on with the others"
  quietly as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=300 "$@"
  if [[ " $* " == *" nginx"* ]] && is_present systemctl; then quietly as_root systemctl disable nginx; fi
)

architecture_hint() {
  if [[ $1 == *:* ]]; then printf ', after dpkg --add-architecture %s' "${1##*:}"; fi
}

# require WHAT=PACKAGE...: installs the Debian package of each command, header or path that is missing. Where it cannot
# install, it names what is missing and stops, except for a WHAT that begins with "?", which only speeds things up.
require() {
  local entry what packages=() missing=()
  for entry in "$@"; do
    what=${entry%%=*}
    if is_present "${what#\?}"; then continue; fi
    packages+=("${entry#*=}")
    [[ $what == \?* ]] || missing+=("$what (on Debian: ${entry#*=}$(architecture_hint "${entry#*=}"))")
  done
  if ((${#packages[@]} > 0)) && can_install; then
    install_packages "${packages[@]}"
  elif ((${#missing[@]} > 0)); then
    fail "please install:$(printf '\n  %s' "${missing[@]}")"
  fi
}

# Arguments for `require`: what every build needs, what the Linux build of the module and the sandbox adds, and what
# its benchmarks and tests add (the benchmarks share the tests' stand-ins, which need GoogleMock).
build_tools=(cmake=cmake ninja=ninja-build '?ccache=ccache')
linux_build=("${build_tools[@]}" g++=g++ '?mold=mold' png.h=libpng-dev json/json.h=libjsoncpp-dev
  curl/curl.h=libcurl4-openssl-dev openssl/evp.h=libssl-dev)
linux_bench=("${linux_build[@]}" gtest/gtest.h=libgtest-dev gmock/gmock.h=libgmock-dev
  benchmark/benchmark.h=libbenchmark-dev rapidjson/document.h=rapidjson-dev)
linux_tests=("${linux_bench[@]}" nginx=nginx-light openssl=openssl)

# build PRESET [-DVARIABLE=VALUE...] [TARGET...]: configures the preset, with those settings in place of its own, and
# builds the targets, or everything.
build() {
  local preset=$1 settings=()
  shift
  while [[ ${1-} == -D* ]]; do
    settings+=("$1")
    shift
  done
  note "Building $preset${*:+: $*}"
  quietly cmake --preset "$preset" "${settings[@]}"
  cmake --build --preset "$preset" --parallel "$jobs" ${1:+--target "$@"} >&2
}

# run_tests PRESET [CTEST-ARGUMENT...]
run_tests() {
  note "Testing $1"
  ctest --parallel "$jobs" --preset "$@"
}
