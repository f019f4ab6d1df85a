#!/usr/bin/env bash
# The demo: the sample book (大學 and 中庸, marked up as an editor would) typeset to PDF and
# to PNG images of its first views, and the default parameter set of every book type.
set -euo pipefail
build_dir=${1:-build}
moshu="$build_dir/src/moshu"
out=out/demo
sample=data/samples/daxue-zhongyong.txt
mkdir -p "$out"
rm -f "$out"/*.png

"$moshu" render "$sample" -o "$out/daxue-zhongyong.pdf"
"$moshu" render "$sample" --double --views 0-3 -o "$out/daxue-zhongyong-view-%d.png"
"$moshu" dump "$sample" >"$out/daxue-zhongyong.json"

for type in 0 1 2; do
    "$moshu" params --defaults "$type" --write "$out/defaults-$type.pra" >"$out/defaults-$type.json"
done

pages=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["pages"]))' \
    "$out/daxue-zhongyong.json")
echo "moshu demo: the sample book $sample ($pages pages)"
echo "  PDF, one page per page of the book:  $out/daxue-zhongyong.pdf"
echo "  its first views, double-page:        $out/daxue-zhongyong-view-{0..3}.png"
echo "  the typeset book as JSON:             $out/daxue-zhongyong.json"
echo "  default parameter sets (JSON, .pra):  $out/defaults-{0,1,2}.{json,pra}"
