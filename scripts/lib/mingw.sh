# Cross-builds the libraries that Debian has no MinGW package of, from Debian's source packages, into
# build/mingw/PRESET/, where the toolchain files look for them.

mingw_root=$PWD/build/mingw
mingw_sources=$mingw_root/sources
googletest_source=/usr/src/googletest

# Prints a deb-src line for the main suite on each of the machine's own Debian mirrors. The update and security suites
# are left out: a mirror does not always serve their sources.
source_list() {
  apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' |
    awk '$2 ~ /^(bookworm|stable|oldstable)$/ && $3 == "main" { print "deb-src", $0 }' | sort -u
}

# fetch_sources PACKAGE...: fetches and unpacks each Debian source package that build/mingw/sources/ lacks. Uses
# package lists of its own, so that the machine's apt configuration stays as it is.
fetch_sources() (
  local package wanted=()
  for package in "$@"; do compgen -G "$mingw_sources/$package-*/" >/dev/null || wanted+=("$package"); done
  ((${#wanted[@]} > 0)) || exit 0
  note "Fetching the sources of ${wanted[*]} from Debian"
  local work=$mingw_root/fetch
  rm -rf "$work"
  mkdir -p "$work"/{lists/partial,cache,sources}
  source_list >"$work/sources.list" || true
  [[ -s $work/sources.list ]] ||
    fail "no Debian 12 mirror is configured; unpack the sources of ${wanted[*]} into $mingw_sources/"
  local apt=(apt-get -o "Dir::Etc::SourceList=$work/sources.list" -o Dir::Etc::SourceParts=-
    -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache")
  cd "$work/sources"
  quietly "${apt[@]}" update
  quietly "${apt[@]}" source "${wanted[@]}"
  mkdir -p "$mingw_sources"
  mv "$work/sources"/* "$mingw_sources"/
  rm -rf "$work"
)

# counting LABEL COMMAND...: runs a Ninja build and, now and then, says how many of its steps are done; shows all its
# output only if it fails.
counting() {
  local label=$1 log
  shift
  log=$(mktemp)
  if "$@" 2>&1 | tee "$log" | awk -v label="$label" '
      match($0, /^\[[0-9]+\/[0-9]+\]/) {
        split(substr($0, 2, RLENGTH - 2), count, "/")
        if (count[1] * 4 >= (quarters + 1) * count[2] || count[1] == count[2]) {
          quarters = int(count[1] * 4 / count[2])
          printf "    %s: %d of %d steps\n", label, count[1], count[2] > "/dev/stderr"
          fflush("/dev/stderr")
        }
      }'; then
    rm -f "$log"
    return
  fi
  cat "$log" >&2
  rm -f "$log"
  fail "failed: $*"
}

# cross_build PRESET NAME SOURCE [CMAKE-ARGUMENT...]: builds and installs one library, once.
cross_build() {
  local preset=$1 name=$2 source=$3
  shift 3
  local prefix=$mingw_root/$preset
  local work=$prefix/objects/$name
  [[ -e $work/installed ]] && return
  note "Building $name for $preset"
  if is_present ccache; then local -x CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache; fi
  local -x CCACHE_BASEDIR=$PWD
  quietly cmake -S "$source" -B "$work" -G Ninja --toolchain "$PWD/cmake/toolchains/$preset.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  counting "$name" cmake --build "$work" --parallel "$jobs" --target install
  touch "$work/installed"
}

# build_product_libraries PRESET
build_product_libraries() {
  fetch_sources libpng1.6 libjsoncpp
  cross_build "$1" libpng "$mingw_sources"/libpng*/ -DPNG_SHARED=OFF -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF
  cross_build "$1" jsoncpp "$mingw_sources"/libjsoncpp*/ -DBUILD_OBJECT_LIBS=OFF -DJSONCPP_WITH_TESTS=OFF \
    -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF -DJSONCPP_WITH_PKGCONFIG_SUPPORT=OFF
}

# build_test_libraries PRESET
build_test_libraries() {
  cross_build "$1" googletest "$googletest_source" -DCMAKE_CXX_STANDARD=20 -DCMAKE_CXX_FLAGS_RELEASE=
}

# build_bench_libraries PRESET
build_bench_libraries() {
  fetch_sources benchmark
  cross_build "$1" benchmark "$mingw_sources"/benchmark-*/ -DBENCHMARK_ENABLE_TESTING=OFF \
    -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_LTO=OFF -DGIT_VERSION=0.0.0
}
