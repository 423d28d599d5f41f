#!/usr/bin/env bash
# Times the deep scan against grep -rliF over the same plain-text files, side by side in one run.
#
# usage: bench/deep_scan_vs_grep.sh [--bench QIV_BENCH] [--files N] [--runs R] [--real] [CORPUS_DIR] [WORD]
#
# CORPUS_DIR holds the .txt, .htm and .html files to scan. When it is missing
# or empty it is made there, outside the repository: N files of a few KB of
# generated text (default 20000, in ${TMPDIR:-/tmp}/qiv-deep-corpus), or with
# --real the 5,000 real documents the build benchmarks use (bench/make-corpus
# --real, in ${TMPDIR:-/tmp}/qiv-deep-real-corpus). WORD defaults to
# "harbour", which the generated text holds in about 3 files of 100. Build
# qiv-bench in Release first (cmake -B build-rel -DCMAKE_BUILD_TYPE=Release).
# The runs of the two alternate; the best of R runs of each is compared, in
# wall time and in processor time (user and system). Each writes its list to
# a file, counted after the timing, so that neither pays for the counting
# (grep stops at its first match when it writes to /dev/null). The two
# do not count the same hits: grep takes the word anywhere in a line, the
# scan only between blanks.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
bench="$here/build-rel/bench/qiv-bench"
files=20000
runs=5
real=0
while [[ $# -gt 0 ]]; do
    case "$1" in
    --bench) bench=$2; shift 2 ;;
    --files) files=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --real) real=1; shift ;;
    *) break ;;
    esac
done
if ((real)); then
    corpus=${1:-${TMPDIR:-/tmp}/qiv-deep-real-corpus}
else
    corpus=${1:-${TMPDIR:-/tmp}/qiv-deep-corpus}
fi
word=${2:-harbour}
[[ -x "$bench" ]] || { echo "no qiv-bench at $bench" >&2; exit 2; }

if ((real)) && [[ ! -d "$corpus" || -z "$(ls -A "$corpus" 2>/dev/null)" ]]; then
    echo "making the real corpus of the build benchmarks in $corpus" >&2
    "$here/bench/make-corpus" --real "$corpus" 5000 >&2
elif [[ ! -d "$corpus" || -z "$(ls -A "$corpus" 2>/dev/null)" ]]; then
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
grep -rliF -- "$word" "$corpus" | wc -l >/dev/null || true
"$bench" deep "$work/Corpus/Corpus.dta" "$word" >/dev/null 2>&1

calc() { awk "BEGIN { print $1 }"; }
grep_run() { LC_ALL=C grep -rliF -- "$word" "$corpus" >"$work/grep.out" || true; }
qiv_run() { "$bench" deep "$work/Corpus/Corpus.dta" "$word" >"$work/qiv.out" 2>/dev/null; }
best_grep=999999
best_qiv=999999
best_grep_cpu=999999
best_qiv_cpu=999999
for ((r = 1; r <= runs; r++)); do
    TIMEFORMAT='%R %U %S'
    { time grep_run; } 2>"$work/t"
    read -r grep_time grep_user grep_sys <"$work/t"
    { time qiv_run; } 2>"$work/t"
    read -r qiv_time qiv_user qiv_sys <"$work/t"
    grep_hits=$(wc -l <"$work/grep.out")
    qiv_hits=$(tr '|' '\n' <"$work/qiv.out" | grep -c ';' || true)
    grep_cpu=$(calc "$grep_user + $grep_sys")
    qiv_cpu=$(calc "$qiv_user + $qiv_sys")
    printf 'run %d: grep %.3f s wall %.3f s cpu (%d files), qiv deep %.3f s wall %.3f s cpu (%d documents)\n' "$r" \
        "$grep_time" "$grep_cpu" "$grep_hits" "$qiv_time" "$qiv_cpu" "$qiv_hits"
    best_grep=$(calc "($grep_time < $best_grep) ? $grep_time : $best_grep")
    best_qiv=$(calc "($qiv_time < $best_qiv) ? $qiv_time : $best_qiv")
    best_grep_cpu=$(calc "($grep_cpu < $best_grep_cpu) ? $grep_cpu : $best_grep_cpu")
    best_qiv_cpu=$(calc "($qiv_cpu < $best_qiv_cpu) ? $qiv_cpu : $best_qiv_cpu")
done
printf 'best wall: grep -rliF %.3f s, qiv deep %.3f s; grep time / deep time = %.2f\n' "$best_grep" "$best_qiv" \
    "$(calc "$best_grep / $best_qiv")"
printf 'best cpu:  grep -rliF %.3f s, qiv deep %.3f s; grep time / deep time = %.2f\n' "$best_grep_cpu" \
    "$best_qiv_cpu" "$(calc "$best_grep_cpu / $best_qiv_cpu")"
