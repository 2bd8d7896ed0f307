#!/usr/bin/env bash
# Draws the same function plots with our program (headless, through the
# function plotter at accuracy 3, full screen) and with gnuplot (640x480 PNG,
# 640 samples) into build/bench/compare/, to be looked at side by side:
#
#   linear_ours.png  linear_gnuplot.png   f1 = x^2-4, f2 = 2x; x and y -10..10
#   logx_ours.png    logx_gnuplot.png     the same with a logarithmic x axis
#                                         over 0.1..100, y -10..10
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${RUN_PACKAGES[@]}" gnuplot-nox

build=build/bench
out="$build/compare"
mkdir -p "$build"
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKALMIRO_BENCH=ON &&
       cmake --build "$build" -j"$(nproc)" --target kalmiro; } > "$build/compare-build.log" 2>&1; then
  tail -n 30 "$build/compare-build.log" >&2
  echo "plot_compare.sh: the build failed; the whole log is $build/compare-build.log" >&2
  exit 1
fi
rm -rf "$out"
mkdir -p "$out/snaps"

# ours NAME XFROM XTO SCALING: section 4 (ANALYSIS), item 2; the function page
# with f1 and f2; the plot-range page; the plot, snapped; then QUIT.
ours() {
  local name=$1 from=$2 to=$3 scaling=$4
  local keys="4{Down}{Enter}x^2-4{Enter}1{Enter}{Enter}2*x{Enter}1{Enter}{Enter}{PgDn}"
  keys+="$from{Enter}$to{Enter}-10{Enter}10{Enter}$scaling{Enter}0{Enter}3{Enter}1{PgDn}"
  keys+="{snap $name}{Esc}{Esc}{Enter}"
  "$build/kalmiro" --headless --keys "$keys" --snap-dir "$out/snaps"
  [ -s "$out/snaps/$name.png" ] || { echo "plot_compare.sh: no plot from kalmiro ($name)" >&2; exit 1; }
  mv "$out/snaps/$name.png" "$out/${name}_ours.png"
}

# gnuplot_plot NAME XFROM XTO [SETTING]
gnuplot_plot() {
  local name=$1 from=$2 to=$3 setting=${4:-}
  gnuplot <<EOF
set terminal png size 640,480
set output '$out/${name}_gnuplot.png'
set samples 640
$setting
set xrange [$from:$to]
set yrange [-10:10]
set grid
set xzeroaxis linetype -1
set yzeroaxis linetype -1
plot x**2-4 title 'f1(x)=x^2-4', 2*x title 'f2(x)=2*x'
EOF
}

ours linear -10 10 0
gnuplot_plot linear -10 10
ours logx 0.1 100 2
gnuplot_plot logx 0.1 100 "set logscale x 10"
rm -rf "$out/snaps"
echo "Pictures in $out:" >&2
ls "$out" >&2
