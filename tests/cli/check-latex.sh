#!/bin/sh
# zvl --output x.tex: documents pdflatex compiles. A solution of 4 variables, one of 8 (the
# summary and the whole, 143 pages), two formulas' (their truth tables), a sheet of two
# variants with their keys and a title full of TeX's special characters, a --check of one
# answer (its map), a --check-file report whose names are TeX commands and specials, and a
# --fragment put into a teacher's own document: each compiled twice (a long table's widths
# settle on the second run) with no error, no missing character and no box overfull by more
# than 20 pt in the log; the PDF's text holds every heading of the HTML the same command
# writes, and the names as typed. --map writes a well-formed SVG; the options that do not go
# together are refused.
#   check-latex.sh ZVL TEXMFVAR   (TeX's generated fonts are kept there between runs)
set -u
zvl=$1
cache=$2
status=0
fail() { printf 'FAIL: %s\n' "$*"; status=1; }
if ! command -v pdflatex >/dev/null; then
    echo "SKIP: pdflatex is not installed (texlive-latex-recommended, texlive-lang-cyrillic," \
        "texlive-pictures, cm-super; scripts/install-deps.sh installs them)"
    exit 77
fi
command -v pdftotext >/dev/null || { echo "FAIL: pdftotext (poppler-utils) is not installed"; exit 1; }
mkdir -p "$cache" || exit 1
TEXMFVAR=$cache
export TEXMFVAR
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# $tmp/$1.tex to $tmp/$1.pdf, twice, and the log judged.
compile() {
    for run in 1 2; do
        if ! (cd "$tmp" && pdflatex -interaction=nonstopmode -halt-on-error "$1.tex" </dev/null >/dev/null 2>&1); then
            fail "$1: pdflatex, run $run: $(grep -a -A2 '^!' "$tmp/$1.log" | head -3 | tr '\n' ' ')"
            return 1
        fi
    done
    grep -a -q '^!' "$tmp/$1.log" && fail "$1: an error in the log"
    grep -a -q 'Missing character' "$tmp/$1.log" && fail "$1: $(grep -a -m1 'Missing character' "$tmp/$1.log")"
    over=$(grep -a -o 'Overfull \\[hv]box ([0-9.]*pt too' "$tmp/$1.log" | sed 's/.*(//; s/pt too//' |
        awk '$1 > 20 { printf "%s ", $1 }')
    [ -z "$over" ] || fail "$1: boxes overfull by more than 20 pt: $over"
    pdftotext -enc UTF-8 "$tmp/$1.pdf" "$tmp/$1.txt" || fail "$1: pdftotext: exit $?"
    return 0
}

# Text for comparing: tags and white space (with the no-break, zero-width and word-joining
# characters) removed, the entities HTML uses read.
squeeze() {
    sed 's/<[^>]*>//g; s/&nbsp;//g; s/&#8203;//g; s/&quot;/"/g; s/&lt;/</g; s/&gt;/>/g; s/&amp;/\&/g;
         s/\xc2\xa0//g; s/\xe2\x80\x8b//g; s/\xe2\x81\xa0//g' | tr -d ' \t\f\r'
}

# The PDF's text ($1.txt) as one line to search (a word hyphenated at a line's end joined).
flat() { sed ':a;N;$!ba;s/-\n//g' "$tmp/$1.txt" | squeeze | tr -d '\n' >"$tmp/$1.flat"; }

# Every heading of $tmp/$1.html is in the PDF's text.
headings() {
    flat "$1"
    sed 's/<h[1-3][^>]*>/\n&/g; s/<\/h[1-3]>/&\n/g' "$tmp/$1.html" | grep -E '^<h[1-3]' | squeeze >"$tmp/$1.headings"
    [ -s "$tmp/$1.headings" ] || fail "$1: the HTML has no headings"
    count=0
    while IFS= read -r h; do
        count=$((count + 1))
        grep -qF -- "$h" "$tmp/$1.flat" || fail "$1: heading not in the PDF: $h"
    done <"$tmp/$1.headings"
    echo "$1: $count headings of the HTML in the PDF"
}

# ---- Solutions. ----------------------------------------------------------------------------
# name | function | more options
while IFS='|' read -r name function more; do
    # shellcheck disable=SC2086
    "$zvl" --solve "$function" --output "$tmp/$name.tex" $more || { fail "$name: tex: exit $?"; continue; }
    # shellcheck disable=SC2086
    "$zvl" --solve "$function" --output "$tmp/$name.html" $more || { fail "$name: html: exit $?"; continue; }
    compile "$name" && headings "$name"
    # Paper says nothing of the program's main window (that stays in the window's tabs).
    ! grep -q -E 'лавно(е|м) окн' "$tmp/$name.txt" || fail "$name: the main window in the LaTeX"
done <<'TABLE'
solution4|4: 0, 1, 2, 5-7, 9, 13; d: 12|
solution8|8: 0-99, 130, 177, 200-230|
full8|8: 0-99, 130, 177, 200-230|--full
formula|(x1 → x2) ⊕ x3 ∨ ¬(x4 ↔ x5)|
formula8|(x1 → x2) ⊕ (x3 ∨ ¬x4) ↔ (x5 ∧ x6 → ¬(x7 ⊕ x8)) ∨ x1x2x3 ∨ ¬(x4 ↔ x5)|
TABLE

# ---- A sheet with its keys; the title typed with TeX's special characters. ----------------
title='Контрольная «Мак-Класки» №1: 50% & $x^2$ #{a}_b ~\par'
if "$zvl" --exercises 4 --vars 4 --seed 7 --variants 2 --title "$title" --output "$tmp/sheet.tex" &&
    "$zvl" --exercises 4 --vars 4 --seed 7 --variants 2 --title "$title" --output "$tmp/sheet.html"; then
    compile sheet && headings sheet
    [ "$(printf '%s' "$title" | squeeze | grep -o -F -f - "$tmp/sheet.flat" | wc -l)" -ge 2 ] ||
        fail "sheet: the title not as typed on each variant"
    grep -q -- '--exercises 4 --vars 4 --variants 2' "$tmp/sheet.txt" || fail "sheet: the key's command not as typed"
else
    fail "sheet: exit $?"
fi

# ---- A --check-file report: names that are TeX. --------------------------------------------
printf '%s\t%s\n' 'Имя' 'Ответ' '\input{/etc/passwd}' 'x1x2 ∨ ¬x3' '50% & $x^2$ #1 ~_{}' '¬x1¬x3 ∨ ¬x2x3 ∨ x1x2' \
    'Мак-Класки \\ \end{document}' 'x1 ∨' >"$tmp/class.tsv"
"$zvl" --check-file "3: 0, 1, 2, 5-7" "$tmp/class.tsv" --output "$tmp/check.tex" >/dev/null
[ $? -eq 1 ] || fail "check: exit $?"
"$zvl" --check-file "3: 0, 1, 2, 5-7" "$tmp/class.tsv" --output "$tmp/check.html" >/dev/null
if compile check; then
    headings check
    # In the order the page is written (a name may wrap in its cell).
    pdftotext -raw -enc UTF-8 "$tmp/check.pdf" - | squeeze | tr -d '\n' >"$tmp/check.flat"
    for name in '\input{/etc/passwd}' '50% & $x^2$ #1 ~_{}' 'Мак-Класки \\ \end{document}'; do
        printf '%s' "$name" | squeeze | grep -q -F -f - "$tmp/check.flat" || fail "check: the name $name not as typed"
    done
fi

# A sheet of 6 and one of 8 variables: their truth tables as wide as a page holds.
for n in 6 8; do
    "$zvl" --exercises 3 --vars $n --seed 3 --output "$tmp/sheet$n.tex" || fail "sheet$n: exit $?"
    "$zvl" --exercises 3 --vars $n --seed 3 --output "$tmp/sheet$n.html" || fail "sheet$n: exit $?"
    compile sheet$n && headings sheet$n
done

# ---- A --check of one answer, with its map and the cells where it is wrong. ---------------
for kind in tex html; do
    "$zvl" --check "4: 0, 1, 2, 5-7, 9, 13; d: 12" "x1'x2'x4' + x3'x4 + x1'x2x3 + x1x2" --output "$tmp/answer.$kind" >/dev/null
    [ $? -eq 1 ] || fail "answer $kind: exit $?"
done
if compile answer; then
    headings answer
    grep -q 'tikzpicture' "$tmp/answer.tex" || fail "answer: no map"
    grep -q 'НЕ ИМПЛИКАНТА' "$tmp/answer.txt" || fail "answer: no verdict"
fi

# ---- A fragment in a document of one's own, with the packages its comments name. ----------
"$zvl" --solve "4: 0, 1, 2, 5-7, 9, 13; d: 12" --output "$tmp/fragment.tex" --fragment || fail "fragment: exit $?"
grep -q 'documentclass\|begin{document}' "$tmp/fragment.tex" && fail "fragment: has a preamble"
{
    printf '%s\n' '\documentclass[a4paper]{article}'
    grep '^% \\usepackage' "$tmp/fragment.tex" | sed 's/^% //'
    printf '%s\n' '\usepackage[margin=2cm]{geometry}' '\begin{document}' 'Моя контрольная работа.' \
        '\input{fragment.tex}' '\end{document}'
} >"$tmp/teacher.tex"
[ "$(grep -c usepackage "$tmp/teacher.tex")" -ge 8 ] || fail "fragment: its packages are not named"
cp "$tmp/solution4.html" "$tmp/teacher.html"
compile teacher && headings teacher

# ---- The map as SVG. ------------------------------------------------------------------------
for side in dnf cnf; do
    "$zvl" --solve "5: 0-9, 17, 30; d: 31" --map --side $side --output "$tmp/map-$side.svg" || fail "map $side: exit $?"
    head -c 60 "$tmp/map-$side.svg" | grep -q '^<?xml' || fail "map $side: not an SVG file"
    if command -v xmllint >/dev/null; then
        xmllint --noout "$tmp/map-$side.svg" || fail "map $side: not well-formed"
    fi
    [ "$(grep -c 'class="cell"' "$tmp/map-$side.svg")" -eq 32 ] || fail "map $side: not 32 cells"
done
cmp -s "$tmp/map-dnf.svg" "$tmp/map-cnf.svg" && fail "map: --side cnf wrote the DNF's map"

# ---- Options that do not go together: exit 2, one line, nothing written. -------------------
while IFS='|' read -r args message; do
    # shellcheck disable=SC2086
    "$zvl" $args 2>"$tmp/err" >/dev/null
    code=$?
    [ $code -eq 2 ] || fail "$args: exit $code, expected 2"
    [ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "$args: not one line: $(cat "$tmp/err")"
    grep -qF -- "$message" "$tmp/err" || fail "$args: $(cat "$tmp/err")"
    [ -e "$tmp/out.svg" ] || [ -e "$tmp/out.pdf" ] && fail "$args: a file was written"
done <<TABLE
--solve 3:1 --fragment --output $tmp/out.pdf|--fragment бывает только с --output ФАЙЛ.tex
--solve 3:1 --fragment|--fragment бывает только с --output ФАЙЛ.tex
--solve 3:1 --map --output $tmp/out.pdf|--map пишет карту Карно в файл SVG
--solve 3:1 --output $tmp/out.svg|в .svg пишется карта Карно: добавьте --map
--solve 3:1 --side cnf --output $tmp/out.svg|--side бывает только с --map
--solve 3:1 --map --side both --output $tmp/out.svg|--side «both»: ожидается dnf (ДНФ) или cnf (КНФ)
--solve 7:1 --map --output $tmp/out.svg|карта Карно рисуется для функций от 2 до 6 переменных
--exercises 2 --vars 3 --output $tmp/out.svg|в файл .svg пишется только карта Карно
--check 3:1 x1 --map --output $tmp/out.svg|параметр --map бывает только с --solve
--exercises 2 --vars 3 --map --output $tmp/out.svg|параметр --map бывает только с --solve
TABLE
exit $status
