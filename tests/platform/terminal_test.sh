#!/usr/bin/env bash
# Runs kalmiro --terminal in tmux and in pseudo-terminals of its own and
# compares what they show with the headless snapshots of the same keys.
# The checks live in terminal_test.py beside this script.
set -u
exe="$1"
for tool in tmux pngtopnm /usr/bin/python3; do
  if ! command -v "$tool" > /dev/null; then
    echo "FAIL: $tool is missing"
    exit 1
  fi
done
if ! [ -e "$(dirname "$exe")/kalmiro_terminal.so" ]; then
  echo "FAIL: the terminal module is not beside $exe"
  exit 1
fi
exec /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/terminal_test.py" "$exe"
