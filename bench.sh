#!/usr/bin/env bash
# Builds the benchmarks (Release, into build/bench), runs them and prints one
# table of our figures beside the peers' figures (muparser, primesieve,
# coreutils factor, bc -l, SymPy, gnuplot, plain C++ code). "web_page" times
# the browser page (built by ./web.sh into build/web) in headless Chromium
# beside the native program. Figures with a goal (bench_terminal's bytes
# written to the terminal and picture encoding times) show it in the goal
# column, marked MISSED when they do not stay under it.
#
#   ./bench.sh                  every benchmark program and web_page
#   ./bench.sh bench_formula    only the programs named
#   ./bench.sh web_page         only the page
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
all+=(web_page)
if [ $# -gt 0 ]; then
  programs=("$@")
else
  programs=("${all[@]}")
fi
# The page benchmark compares with the native program and its picture
# rendering (bench_render).
targets=()
web_page=false
for program in "${programs[@]}"; do
  if [ "$program" = web_page ]; then
    web_page=true
    targets+=(kalmiro bench_render)
  else
    [ -f "bench/$program.cpp" ] || fail "no benchmark program $program (have: ${all[*]})"
    targets+=("$program")
  fi
done
mapfile -t targets < <(printf '%s\n' "${targets[@]}" | sort -u)

mkdir -p "$build"
echo "Configuring and building ${targets[*]} (log: $build/build.log)" >&2
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKALMIRO_BENCH=ON &&
       cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"; } > "$build/build.log" 2>&1; then
  tail -n 30 "$build/build.log" >&2
  fail "the build failed; the whole log is $build/build.log"
fi
if $web_page; then
  echo "Building the page (log: $build/web_build.log)" >&2
  if ! ./web.sh --build > "$build/web_build.log" 2>&1; then
    tail -n 30 "$build/web_build.log" >&2
    fail "the page's build failed; the whole log is $build/web_build.log"
  fi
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
  if [ "$program" = web_page ]; then
    # Debian's Python, which has Selenium.
    /usr/bin/python3 bench/web_page_bench.py --json "$results/web_page.json" \
        --kalmiro "$build/kalmiro" --render-bench "$build/bench_render" --site build/web \
        > "$results/web_page.log" 2>&1 || {
      tail -n 20 "$results/web_page.log" >&2
      fail "web_page_bench.py failed"
    }
    jsons+=("$results/web_page.json")
    continue
  fi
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
