#!/usr/bin/env bash
# The demo of the current build: the default parameter set of every book type, as JSON and
# as parameter files, in out/demo/.
set -euo pipefail
build_dir=${1:-build}
moshu="$build_dir/src/moshu"
out=out/demo
mkdir -p "$out"

names=(thread-bound accordion scroll)
for type in 0 1 2; do
    "$moshu" params --defaults "$type" --write "$out/defaults-$type.pra" >"$out/defaults-$type.json"
done
"$moshu" params --defaults 0 --double >"$out/defaults-0-double.json"

echo "moshu demo: the default parameter sets"
for type in 0 1 2; do
    json="$out/defaults-$type.json"
    python3 - "$json" "${names[$type]}" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))["styles"][0]
b = s["textBox"]
print(f"  {sys.argv[2]:13} page {s['pageWidth']/100:g} x {s['pageHeight']/100:g} px, "
      f"{b['LINES']} columns of {b['TEXT_PER_LINE']} characters, "
      f"cell {b['columnWidth']/100:g} x {b['charHeight']/100:g} px, font {b['TEXT_FONT']['NAME']}")
PY
done
echo
echo "Written to $out/:"
ls -1 "$out" | sed 's/^/  /'
