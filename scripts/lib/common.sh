# Sourced by every script: moves to the project's root, and supplies installing and building.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

note() { printf '==> %s\n' "$*" >&2; }

fail() {
  printf '%s: %s\n' "${0##*/}" "$*" >&2
  exit 1
}

# Runs a command and shows its output only if it fails.
quietly() {
  local output
  output=$("$@" 2>&1) && return
  printf '%s\n' "$output" >&2
  fail "failed: $*"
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

# Arguments for `require`: what every build needs, what the Linux build adds, and what its benchmarks and tests add.
build_tools=(cmake=cmake ninja=ninja-build '?ccache=ccache')
linux_build=("${build_tools[@]}" g++=g++ '?mold=mold' png.h=libpng-dev json/json.h=libjsoncpp-dev
  curl/curl.h=libcurl4-openssl-dev openssl/evp.h=libssl-dev gtest/gtest.h=libgtest-dev gmock/gmock.h=libgmock-dev)
linux_bench=("${linux_build[@]}" benchmark/benchmark.h=libbenchmark-dev rapidjson/document.h=rapidjson-dev)
linux_tests=("${linux_bench[@]}" nginx=nginx-light openssl=openssl)

# build PRESET [TARGET...]: configures the preset and builds the targets, or everything.
build() {
  local preset=$1
  shift
  note "Building $preset${*:+: $*}"
  quietly cmake --preset "$preset"
  cmake --build --preset "$preset" --parallel "$jobs" ${1:+--target "$@"} >&2
}

# run_tests PRESET [CTEST-ARGUMENT...]
run_tests() {
  note "Testing $1"
  ctest --parallel "$jobs" --preset "$@"
}
