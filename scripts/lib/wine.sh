# Sourced after common.sh and mingw.sh by what runs the 32-bit Windows build under Wine.

# What building for 32-bit Windows and running it under Wine needs, for `require`.
win32_tools=("${build_tools[@]}" i686-w64-mingw32-g++-posix=g++-mingw-w64-i686-posix
  /usr/i686-w64-mingw32/include/zlib.h=libz-mingw-w64-dev dpkg-source=dpkg-dev "$googletest_source=googletest"
  wine=wine /usr/lib/wine/wine=wine32:i386 '?/usr/lib/wine/wine64=wine64')

# One server for the whole run, in a Wine installation of our own, spares each program Wine's start-up. A prefix made
# before Wine could run 32-bit programs lacks their side of Windows, and no 32-bit program starts in it.
start_wine() {
  export WINEPREFIX=$PWD/build/wine WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe='
  export LC_ALL=C.UTF-8
  wineserver --kill 2>/dev/null || true
  if [[ -d $WINEPREFIX && ! -e $WINEPREFIX/drive_c/windows/syswow64/kernel32.dll ]]; then
    note "Making the Wine prefix anew: it has no 32-bit side"
    rm -rf "$WINEPREFIX"
  fi
  note "Starting Wine$([[ -d $WINEPREFIX ]] || printf ' in a new prefix, build/wine')"
  mkdir -p "$WINEPREFIX"
  { wineserver --persistent && wine wineboot; } >build/wine.log 2>&1 || fail "Wine did not start; see build/wine.log"
  [[ -e $WINEPREFIX/drive_c/windows/syswow64/kernel32.dll ]] || fail "Wine cannot run 32-bit programs; see build/wine.log"
}

# with_nginx COMMAND...: runs a Windows program under Wine, which can start a Linux program but can neither wait for it
# nor stop it. So the program writes the folder that nginx is to serve into the file that VENDREL_BENCH_NGINX names,
# and nginx runs there, on the configuration nginx.conf in it, until the command ends.
with_nginx() (
  local request watcher
  request=$(mktemp -u "$PWD/build/nginx-request.XXXXXX")
  (
    until [[ -e $request ]]; do sleep 0.1; done
    folder=$(winepath -u "$(<"$request")")
    PATH=$PATH:/usr/sbin exec nginx -p "${folder%/}/" -c nginx.conf -e error.log
  ) &
  watcher=$!
  trap 'kill "$watcher" 2>/dev/null; wait "$watcher" 2>/dev/null; rm -f "$request"' EXIT
  VENDREL_BENCH_NGINX=$(winepath -w "$request") "$@"
)

# bench_win32 [BENCHMARK-OPTION...]: measures the 32-bit DLL under Wine.
bench_win32() (
  require "${win32_tools[@]}" nginx=nginx-light
  build_product_libraries win32
  build_test_libraries win32
  build_bench_libraries win32
  build win32 vendrel_bench
  start_wine
  trap 'wineserver --kill 2>/dev/null || true' EXIT
  with_nginx wine build/win32/bench/vendrel_bench.exe "$@"
)
