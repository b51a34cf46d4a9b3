# Sourced by the build scripts.
#
# configure_tree [--force] DIR [cmake args...] configures the build tree DIR (Ninja,
# RelWithDebInfo, the given options) when it has none yet, when its unity setting differs
# from BRUSHMONGER_UNITY, or always with --force. Unity builds are the default (1): each
# target's sources are compiled in batches, which takes about a third of the compile time of
# a cold build; BRUSHMONGER_UNITY=0 compiles every file on its own.
configure_tree() {
  local force=0
  if [ "$1" = "--force" ]; then force=1; shift; fi
  local dir="$1"
  shift
  local unity=ON
  [ "${BRUSHMONGER_UNITY:-1}" = "0" ] && unity=OFF
  if [ "$force" = 0 ] && [ -f "$dir/build.ninja" ] && grep -q "^CMAKE_UNITY_BUILD:BOOL=$unity\$" "$dir/CMakeCache.txt" 2>/dev/null; then
    return 0
  fi
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD="$unity" "$@"
}

# The sanitized and fuzzing tree (clang, ASan, UBSan, libFuzzer) of scripts/test and scripts/fuzz.
configure_fuzz_tree() {
  CC=clang CXX=clang++ configure_tree "$1" -DBRUSHMONGER_FUZZ=ON -DBRUSHMONGER_BENCH=OFF
}
