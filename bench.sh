#!/usr/bin/env bash
# Builds the benchmarks (Release, into build/bench), runs them and prints one
# table of our figures beside the peers' figures (muparser, primesieve,
# coreutils factor, bc -l, SymPy, gnuplot, plain C++ code).
#
#   ./bench.sh                  every benchmark program
#   ./bench.sh bench_formula    only the programs named
#
# BENCH_MIN_TIME (seconds, default 0.5) is the least time Google Benchmark
# spends on each benchmark. Each program's console output and JSON results
# are kept in build/bench/results.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages "${BENCH_PACKAGES[@]}"

build=build/bench
results="$build/results"
min_time="${BENCH_MIN_TIME:-0.5}"

fail() {
  echo "bench.sh: $*" >&2
  exit 1
}

all=()
for src in bench/*.cpp; do
  all+=("$(basename "$src" .cpp)")
done
if [ $# -gt 0 ]; then
  programs=("$@")
else
  programs=("${all[@]}")
fi
for program in "${programs[@]}"; do
  [ -f "bench/$program.cpp" ] || fail "no benchmark program $program (have: ${all[*]})"
done

mkdir -p "$build"
echo "Configuring and building ${programs[*]} (log: $build/build.log)" >&2
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKALMIRO_BENCH=ON &&
       cmake --build "$build" -j"$(nproc)" --target "${programs[@]}"; } > "$build/build.log" 2>&1; then
  tail -n 30 "$build/build.log" >&2
  fail "the build failed; the whole log is $build/build.log"
fi

# The muparser pairs are compiled in only when CMake found muparser.
if [[ " ${programs[*]} " == *" bench_formula "* ]] &&
   [[ "$("$build/bench_formula" --benchmark_list_tests)" != *_muparser* ]]; then
  fail "bench_formula has no muparser pairs although libmuparser-dev was installed;" \
       "see the muparser line in $build/build.log"
fi

rm -rf "$results"
mkdir -p "$results"
jsons=()
for program in "${programs[@]}"; do
  echo "Running $program (log: $results/$program.log)" >&2
  if ! (cd "$results" && "../$program" --benchmark_min_time="$min_time" \
          --benchmark_out="$program.json" --benchmark_out_format=json) \
        > "$results/$program.log" 2>&1; then
    tail -n 20 "$results/$program.log" >&2
    fail "$program failed"
  fi
  jsons+=("$results/$program.json")
  if [ "$program" = bench_derivative ]; then
    echo "Comparing derivative lengths with SymPy (log: $results/derivative_lengths.log)" >&2
    "$build/bench_derivative" --print-derivatives |
      python3 bench/derivative_lengths.py --json "$results/derivative_lengths.json" \
        > "$results/derivative_lengths.log" 2>&1 || fail "derivative_lengths.py failed"
    jsons+=("$results/derivative_lengths.json")
  fi
done

echo >&2
python3 bench/bench_table.py "${jsons[@]}"
