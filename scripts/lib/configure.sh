# Sourced by the build scripts.
#
# configure_tree DIR [cmake args...] configures the build tree DIR (Ninja, RelWithDebInfo,
# the given options) when it has none yet or when the settings below or the arguments
# changed since its last configure.
#
# Two choices keep a cold build short on a small machine (a 2-core CI runner builds two trees):
# - Unity builds (BRUSHMONGER_UNITY=1, the default): each target's sources are compiled in
#   batches of 16, so headers are parsed and templates instantiated once per batch.
#   BRUSHMONGER_UNITY=0 compiles every file on its own (quicker after a one-file edit).
# - Debug information is line tables only (-g1): stack traces and sanitizer reports keep
#   their file and line, and g++ spends a quarter less time per file. Pass
#   -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g -DNDEBUG" (or use a Debug tree) to inspect
#   variables in a debugger.
configure_tree() {
  local dir="$1"
  shift
  local unity=ON
  [ "${BRUSHMONGER_UNITY:-1}" = "0" ] && unity=OFF
  local args=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    -DCMAKE_UNITY_BUILD="$unity" -DCMAKE_UNITY_BUILD_BATCH_SIZE=16
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" "$@")
  # The arguments of the last configure, so a changed setting reconfigures the tree.
  local stamp="$dir/.configure-args"
  if [ -f "$dir/build.ninja" ] && [ "$(cat "$stamp" 2>/dev/null)" = "${args[*]}" ]; then
    return 0
  fi
  cmake -S . -B "$dir" "${args[@]}"
  printf '%s' "${args[*]}" >"$stamp"
}

# The sanitized and fuzzing tree (clang, ASan, UBSan, libFuzzer) of scripts/test and scripts/fuzz.
configure_fuzz_tree() {
  CC=clang CXX=clang++ configure_tree "$1" -DBRUSHMONGER_FUZZ=ON -DBRUSHMONGER_BENCH=OFF
}
