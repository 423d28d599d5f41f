#!/usr/bin/env bash
# Times the deep scan against grep -rliF over the same plain-text files, side by side in one run.
#
# usage: bench/deep_scan_vs_grep.sh [--bench QIV_BENCH] [--files N] [--runs R] [CORPUS_DIR] [WORD]
#
# CORPUS_DIR holds the .txt files to scan (made there, outside the repository,
# when it is missing or empty: N files of a few KB of generated text, default
# 20000, in ${TMPDIR:-/tmp}/qiv-deep-corpus). WORD defaults to "harbour",
# which the generated text holds in about 3 files of 100. Build qiv-bench in
# Release first (cmake -B build-rel -DCMAKE_BUILD_TYPE=Release). The runs of
# the two alternate; the best of R runs of each is compared. grep's output is
# piped, since grep stops at its first match when it writes to /dev/null.
# The two do not count the same hits: grep takes the word anywhere in a line,
# the scan only between blanks.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
bench="$here/build-rel/bench/qiv-bench"
files=20000
runs=5
while [[ $# -gt 0 ]]; do
    case "$1" in
    --bench) bench=$2; shift 2 ;;
    --files) files=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) break ;;
    esac
done
corpus=${1:-${TMPDIR:-/tmp}/qiv-deep-corpus}
word=${2:-harbour}
[[ -x "$bench" ]] || { echo "no qiv-bench at $bench" >&2; exit 2; }

if [[ ! -d "$corpus" || -z "$(ls -A "$corpus" 2>/dev/null)" ]]; then
    echo "generating $files files in $corpus" >&2
    mkdir -p "$corpus"
    awk -v n="$files" -v dir="$corpus" 'BEGIN {
        srand(1255)
        split("the of and to in a is that for it as was with be by on not he this are or his from at which " \
              "but have an they you were their one all we can her has there been if more when will would who " \
              "so no court law market river town report water city year people time work state world life " \
              "house order public house system company group number night point part place case week government " \
              "Monday Tuesday London Paris Report Market Court River Town Water City", v, " ")
        nv = length(v)
        for (f = 1; f <= n; f++) {
            sub_ = sprintf("%s/%03d", dir, int((f - 1) / 500))
            if ((f - 1) % 500 == 0) system("mkdir -p " sub_)
            path = sprintf("%s/doc%05d.txt", sub_, f)
            lines = 30 + int(rand() * 60)
            plant = rand() < 0.03 ? int(rand() * lines) : -1
            for (l = 0; l < lines; l++) {
                line = ""
                for (w = 0; w < 10; w++) line = line v[1 + int(rand() * nv)] " "
                if (l == plant) line = line (rand() < 0.5 ? "Harbour" : "harbour") " lights."
                else line = line "end."
                print line > path
            }
            close(path)
        }
    }'
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/Corpus"
"$bench" pathdb "$work/Corpus/Corpus.dta" "$corpus" >&2

# Both read the files once before timing, so that neither pays for a cold cache.
grep -rliF -- "$word" "$corpus" | wc -l >/dev/null
"$bench" deep "$work/Corpus/Corpus.dta" "$word" >/dev/null 2>&1

now() { date +%s.%N; }
calc() { awk "BEGIN { print $1 }"; }
best_grep=999999
best_qiv=999999
for ((r = 1; r <= runs; r++)); do
    start=$(now)
    grep_hits=$(LC_ALL=C grep -rliF -- "$word" "$corpus" | wc -l)
    end=$(now)
    grep_time=$(calc "$end - $start")
    start=$(now)
    qiv_hits=$("$bench" deep "$work/Corpus/Corpus.dta" "$word" 2>/dev/null | tr '|' '\n' | grep -c ';' || true)
    end=$(now)
    qiv_time=$(calc "$end - $start")
    printf 'run %d: grep %.3f s (%d files), qiv deep %.3f s (%d documents)\n' "$r" "$grep_time" "$grep_hits" \
        "$qiv_time" "$qiv_hits"
    best_grep=$(calc "($grep_time < $best_grep) ? $grep_time : $best_grep")
    best_qiv=$(calc "($qiv_time < $best_qiv) ? $qiv_time : $best_qiv")
done
printf 'best: grep -rliF %.3f s, qiv deep %.3f s; grep time / deep time = %.2f\n' "$best_grep" "$best_qiv" \
    "$(calc "$best_grep / $best_qiv")"
