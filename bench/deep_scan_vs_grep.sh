#!/usr/bin/env bash
# Times the deep scan against grep -rliF over the same text files, side by side in one run, for each word, and counts
# the system calls each makes per document.
#
# usage: bench/deep_scan_vs_grep.sh [--bench QIV_BENCH] [--runs R] [--generated [--files N]] [CORPUS_DIR [WORD...]]
#
# CORPUS_DIR is any folder: both sides read the files under it that the deep
# scan reads as text (.txt, .htm, .html and .xml, as the scan names kinds);
# other files the scan knows only by name, and grep is not given them. When
# the folder is missing or empty it is made there, outside the repository:
# by default the 5,000 real documents the build benchmarks use, a third each
# of English HTML manuals, translated ones and plain text (bench/make-corpus
# --real, in ${TMPDIR:-/tmp}/qiv-deep-real-corpus); with --generated N files
# of a few KB of generated text, all of one kind (default 20000, in
# ${TMPDIR:-/tmp}/qiv-deep-corpus). (--real, the default, is still taken.)
# The WORDs default to a frequent, a rare and an absent one: "the",
# "harvest" (30 of the 5,000 real documents, of every kind; "harbour" in
# about 3 files of 100 of the generated text) and "qzxjvw". Build
# qiv-bench first (make builds it in build/bench; --bench names another).
#
# Start-up is measured apart: each side over an empty folder. For each word
# the runs of the two alternate; the best of R runs of each is compared, in
# wall time and in processor time (user and system). Each writes its list to
# a file, counted after the timing, so that neither pays for the counting
# (grep stops at its first match when it writes to /dev/null). The two do
# not count the same hits: grep takes the word anywhere in a line, the scan
# only between blanks.
#
# Then, untimed, each side once more under strace -f -c: its system calls
# beyond those of its start-up, divided by the documents of the database
# (every file under the folder; grep's by the text files it is given), with
# the calls that make up most of them.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
bench="$here/build/bench/qiv-bench"
files=20000
runs=5
real=1
while [[ $# -gt 0 ]]; do
    case "$1" in
    --bench) bench=$2; shift 2 ;;
    --files) files=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --real) real=1; shift ;;
    --generated) real=0; shift ;;
    *) break ;;
    esac
done
if ((real)); then
    corpus=${1:-${TMPDIR:-/tmp}/qiv-deep-real-corpus}
else
    corpus=${1:-${TMPDIR:-/tmp}/qiv-deep-corpus}
fi
shift $(($# > 0 ? 1 : 0))
words=("$@")
if ((!${#words[@]})); then
    if ((real)); then words=(the harvest qzxjvw); else words=(the harbour qzxjvw); fi
fi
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
mkdir -p "$work/Corpus" "$work/Empty/Corpus" "$work/empty-folder"
"$bench" pathdb "$work/Corpus/Corpus.dta" "$corpus" >&2
"$bench" pathdb "$work/Empty/Corpus/Corpus.dta" "$work/empty-folder" >/dev/null
kinds=(--include='*.txt' --include='*.htm' --include='*.html' --include='*.xml')
textfiles=$(find "$corpus" -type f \( -name '*.txt' -o -name '*.htm' -o -name '*.html' -o -name '*.xml' \) | wc -l)
documents=$(find "$corpus" -type f | wc -l)
printf 'corpus: %s, %s documents, %s of them text files, %s MB\n' "$corpus" "$documents" "$textfiles" \
    "$(du -sm "$corpus" | cut -f1)"
for kind in "$corpus"/set-*/*/; do
    [[ -d "$kind" ]] || continue
    printf '  %-16s %6d documents, %4d MB\n' "$(basename "$kind")" "$(find "$kind" -type f | wc -l)" \
        "$(du -sm "$kind" | cut -f1)"
done
printf 'load: %s\n' "$(uptime | sed 's/.*load average: //')"

calc() { awk "BEGIN { print $1 }"; }
# Runs the command R times; sets best_wall and best_cpu (seconds).
best_of() {
    best_wall=999999
    best_cpu=999999
    local r t_wall t_user t_sys cpu
    for ((r = 1; r <= runs; r++)); do
        TIMEFORMAT='%R %U %S'
        { time "$@"; } 2>"$work/t"
        read -r t_wall t_user t_sys <"$work/t"
        cpu=$(calc "$t_user + $t_sys")
        best_wall=$(calc "($t_wall < $best_wall) ? $t_wall : $best_wall")
        best_cpu=$(calc "($cpu < $best_cpu) ? $cpu : $best_cpu")
    done
}
grep_run() { LC_ALL=C grep -rliF "${kinds[@]}" -- "$1" "$2" >"$work/grep.out" || true; }
qiv_run() { "$bench" deep "$1" "$2" >"$work/qiv.out" 2>/dev/null; }

best_of grep_run "${words[0]}" "$work/empty-folder"
grep_start=$best_wall
printf 'start-up (an empty folder), best of %d: grep %.1f ms wall %.1f ms cpu; ' "$runs" \
    "$(calc "$best_wall * 1000")" "$(calc "$best_cpu * 1000")"
best_of qiv_run "$work/Empty/Corpus/Corpus.dta" "${words[0]}"
qiv_start=$best_wall
printf 'qiv deep %.1f ms wall %.1f ms cpu\n' "$(calc "$best_wall * 1000")" "$(calc "$best_cpu * 1000")"

for word in "${words[@]}"; do
    # Both read the files once before timing, so that neither pays for a cold cache.
    grep_run "$word" "$corpus"
    qiv_run "$work/Corpus/Corpus.dta" "$word"
    best_grep=999999 best_qiv=999999 best_grep_cpu=999999 best_qiv_cpu=999999
    for ((r = 1; r <= runs; r++)); do
        TIMEFORMAT='%R %U %S'
        { time grep_run "$word" "$corpus"; } 2>"$work/t"
        read -r grep_time grep_user grep_sys <"$work/t"
        { time qiv_run "$work/Corpus/Corpus.dta" "$word"; } 2>"$work/t"
        read -r qiv_time qiv_user qiv_sys <"$work/t"
        grep_cpu=$(calc "$grep_user + $grep_sys")
        qiv_cpu=$(calc "$qiv_user + $qiv_sys")
        best_grep=$(calc "($grep_time < $best_grep) ? $grep_time : $best_grep")
        best_qiv=$(calc "($qiv_time < $best_qiv) ? $qiv_time : $best_qiv")
        best_grep_cpu=$(calc "($grep_cpu < $best_grep_cpu) ? $grep_cpu : $best_grep_cpu")
        best_qiv_cpu=$(calc "($qiv_cpu < $best_qiv_cpu) ? $qiv_cpu : $best_qiv_cpu")
        printf '  %s run %d: grep %.3f s wall %.3f s cpu, qiv deep %.3f s wall %.3f s cpu\n' "$word" "$r" \
            "$grep_time" "$grep_cpu" "$qiv_time" "$qiv_cpu"
    done
    grep_hits=$(wc -l <"$work/grep.out")
    qiv_hits=$(tr '|' '\n' <"$work/qiv.out" | grep -c ';' || true)
    printf '"%s": %d files (grep), %d documents (qiv)\n' "$word" "$grep_hits" "$qiv_hits"
    printf '  best wall: grep -rliF %.3f s, qiv deep %.3f s; deep time / grep time = %.2f\n' "$best_grep" \
        "$best_qiv" "$(calc "$best_qiv / $best_grep")"
    printf '  best cpu:  grep -rliF %.3f s, qiv deep %.3f s; deep time / grep time = %.2f\n' "$best_grep_cpu" \
        "$best_qiv_cpu" "$(calc "$best_qiv_cpu / $best_grep_cpu")"
    printf '  best wall beyond start-up: grep -rliF %.3f s, qiv deep %.3f s; deep time / grep time = %.2f\n' \
        "$(calc "$best_grep - $grep_start")" "$(calc "$best_qiv - $qiv_start")" \
        "$(calc "($best_qiv - $qiv_start) / ($best_grep - $grep_start)")"
done

if ! command -v strace >/dev/null; then
    echo "system calls: strace is not installed (scripts/install-deps --bench)"
    exit 0
fi
# The calls of one run, by name: "name calls" lines, then "total calls" and "failed calls".
calls_of() {
    strace -f -c -o "$work/strace" "$@" >/dev/null 2>&1 || true
    awk '$1 ~ /^[0-9.]+$/ && NF >= 5 && $NF != "total" {
            print $NF, $4; total += $4; if (NF == 6) failed += $5 }
        END { print "total", total; print "failed", failed + 0 }' "$work/strace"
}
# The calls beyond the start-up's, per document: the total and the largest ones.
per_document() {
    local run=$1 start=$2 count=$3
    awk -v n="$count" 'FNR == NR { base[$1] = $2; next }
        { extra[$1] = $2 - base[$1] }
        END {
            printf "%.2f", extra["total"] / n
            m = 0
            printf ", %.2f failing", extra["failed"] / n
            for (c in extra) if (c != "total" && c != "failed" && extra[c] / n >= 0.05) { name[m] = c; m++ }
            for (i = 0; i < m; i++) for (j = i + 1; j < m; j++) if (extra[name[j]] > extra[name[i]]) {
                t = name[i]; name[i] = name[j]; name[j] = t }
            printf " ("
            for (i = 0; i < m; i++) printf "%s%s %.2f", (i ? ", " : ""), name[i], extra[name[i]] / n
            printf ")"
        }' "$start" "$run"
}
calls_of "$bench" deep "$work/Empty/Corpus/Corpus.dta" "${words[0]}" >"$work/qiv.start"
calls_of env LC_ALL=C grep -rliF "${kinds[@]}" -- "${words[0]}" "$work/empty-folder" >"$work/grep.start"
printf 'system calls beyond start-up (strace -f -c), per document of the %d (grep: per text file of the %d):\n' \
    "$documents" "$textfiles"
for word in "${words[@]}"; do
    calls_of "$bench" deep "$work/Corpus/Corpus.dta" "$word" >"$work/qiv.calls"
    calls_of env LC_ALL=C grep -rliF "${kinds[@]}" -- "$word" "$corpus" >"$work/grep.calls"
    printf '  "%s": qiv deep %s\n' "$word" "$(per_document "$work/qiv.calls" "$work/qiv.start" "$documents")"
    printf '  "%s": grep -rliF %s\n' "$word" "$(per_document "$work/grep.calls" "$work/grep.start" "$textfiles")"
done
