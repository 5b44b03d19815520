#!/bin/sh
# Documents ready to print, read back through pdftotext: every page of a PDF has its number at
# its foot; --name and --group put the header over every page; no page holds only a few lines;
# a printed solution says nothing of the main window; the key's command reads back exactly as
# typed; the sheet has room for answers and the key the reduced CNF; the count of minimal forms
# is exact where it is known; no text is drawn over other text.
. "$(dirname "$0")/common.sh"
command -v pdftotext >/dev/null || { echo "FAIL: pdftotext (poppler-utils) is not installed"; exit 1; }

pages() { pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ { print $2 }'; }
# The text of page $2 of $1 without its foot (its number).
page() { pdftotext -enc UTF-8 -f "$2" -l "$2" "$1" - | grep -v '^— *[0-9]* *—$'; }

# Words of a PDF (pdftotext -bbox) whose boxes overlap by more than a third of the smaller:
# text drawn over text. Prints the count and where the first ones are.
overlaps() {
    pdftotext -bbox "$1" - 2>/dev/null | LC_ALL=C awk '
        /<page / { page++ }
        /<word / { match($0, /xMin="[0-9.]+"/); x0 = substr($0, RSTART + 6, RLENGTH - 7) + 0
                   match($0, /yMin="[0-9.]+"/); y0 = substr($0, RSTART + 6, RLENGTH - 7) + 0
                   match($0, /xMax="[0-9.]+"/); x1 = substr($0, RSTART + 6, RLENGTH - 7) + 0
                   match($0, /yMax="[0-9.]+"/); y1 = substr($0, RSTART + 6, RLENGTH - 7) + 0
                   printf "%d %.2f %.2f %.2f %.2f\n", page, y0, x0, y1, x1 }' |
        sort -k1,1n -k2,2n | LC_ALL=C awk '
        { p = $1; y0 = $2; x0 = $3; y1 = $4; x1 = $5
          if (p != page) { n = 0; page = p }
          m = 0  # the words above that reach down to this one
          for (i = 0; i < n; i++) if (Y1[i] > y0) { X0[m] = X0[i]; X1[m] = X1[i]; Y0[m] = Y0[i]; Y1[m] = Y1[i]; m++ }
          n = m
          for (i = 0; i < n; i++) {
              w = (x1 < X1[i] ? x1 : X1[i]) - (x0 > X0[i] ? x0 : X0[i])
              h = (y1 < Y1[i] ? y1 : Y1[i]) - (y0 > Y0[i] ? y0 : Y0[i])
              a = (x1 - x0) * (y1 - y0); b = (X1[i] - X0[i]) * (Y1[i] - Y0[i])
              if (w > 0 && h > 0 && w * h * 3 > (a < b ? a : b)) { bad++; if (bad <= 2) where = where " page " p " at " x0 "," y0 }
          }
          X0[n] = x0; X1[n] = x1; Y0[n] = y0; Y1[n] = y1; n++ }
        END { print (bad + 0) where }'
}
no_overlap() {
    o=$(overlaps "$1")
    [ "${o%% *}" = 0 ] || fail "$2: text drawn over text: $o"
}

# Every page numbered, in order, once; no page with fewer than 6 lines of text (the short
# pages a forced page or the end would leave take what comes before them).
numbered() {
    pdf=$1 name=$2 least=$3
    n=$(pages "$pdf")
    [ "${n:-0}" -ge 1 ] || { fail "$name: no pages"; return; }
    p=1
    while [ "$p" -le "$n" ]; do
        [ "$(pdftotext -enc UTF-8 -f $p -l $p "$pdf" - | grep -c "^— *$p *—\$")" = 1 ] || fail "$name: page $p of $n has no number"
        lines=$(page "$pdf" $p | grep -c .)
        [ "$lines" -ge "$least" ] || fail "$name: page $p of $n holds $lines lines"
        p=$((p + 1))
    done
}

# Solutions of 4 variables (some of which end a side on a page of three lines when nothing
# keeps them with what comes before) and the dense function of 8 variables.
while IFS='|' read -r name function; do
    [ -n "$name" ] || continue
    "$zvl" --solve "$function" --output "$tmp/$name.pdf" || { fail "$name: exit $?"; continue; }
    numbered "$tmp/$name.pdf" "$name" 6
    no_overlap "$tmp/$name.pdf" "$name"
done <<'TABLE'
a|4: 0, 1, 4, 8, 12, 13, 14, 15
b|4: 0, 2, 3, 6, 11, 15
c|4: 0, 1, 3, 4, 5, 6, 7, 9, 11, 12, 13, 15
d|4: 0, 2, 3, 5, 6, 8, 10, 11, 14, 15
e|4: 1, 2, 3, 4, 5, 8, 10, 11, 12, 14
f|4: 0, 2, 4, 6, 8, 9, 11
g|4: 1, 2, 5
h|4: 0, 1, 2, 3, 6, 8, 11, 12, 14, 15
8|8: 1, 2, 3, 5, 6, 8, 10, 16, 18, 20, 23, 24, 27, 31, 32, 34, 35, 36, 37, 39, 41, 42, 43, 44, 45, 46, 47, 49, 51, 52, 54, 55, 57, 58, 59, 60, 61, 67, 69, 71, 72, 74, 75, 76, 78, 80, 81, 82, 83, 84, 86, 87, 89, 90, 92, 93, 95, 98, 100, 101, 104, 107, 108, 109, 110, 113, 115, 120, 122, 124, 132, 137, 140, 141, 142, 144, 146, 147, 150, 151, 156, 157, 158, 159, 164, 166, 167, 169, 170, 171, 174, 176, 179, 182, 187, 192, 197, 199, 200, 201, 202, 203, 205, 207, 208, 210, 211, 212, 215, 222, 223, 224, 225, 227, 229, 230, 233, 236, 237, 238, 240, 241, 242, 243, 244, 248, 249, 253
TABLE

# A function the main window's grid holds gets, in the window, a section on its boxes; the
# printed solution has none of it, in PDF and HTML.
for kind in pdf html; do
    "$zvl" --solve "4: 0, 1, 2, 3, 6, 8, 11, 12, 14, 15" --output "$tmp/window.$kind" || fail "window: $kind: exit $?"
done
pdftotext -enc UTF-8 "$tmp/window.pdf" "$tmp/window.txt"
for file in "$tmp/window.txt" "$tmp/window.html"; do
    grep -Eq 'главн(ое|ого|ом) окн' "$file" && fail "the printed solution speaks of the main window: $(grep -Eo '[^.>]*главн(ое|ого|ом) окн[^.<]*' "$file" | head -1)"
done

# The header: over every page, the name, the group and the day; not without --name or --group.
SOURCE_DATE_EPOCH=1767225600 "$zvl" --solve "4: 0, 2, 3, 6, 11, 15" --output "$tmp/named.pdf" --name "Иванов Иван" --group "ИУ5-21" ||
    fail "named: exit $?"
n=$(pages "$tmp/named.pdf")
p=1
while [ "$p" -le "${n:-0}" ]; do
    [ "$(page "$tmp/named.pdf" $p | head -1)" = "Иванов Иван · группа ИУ5-21 · 01.01.2026" ] ||
        fail "named: page $p: the header is «$(page "$tmp/named.pdf" $p | head -1)»"
    p=$((p + 1))
done
"$zvl" --solve "4: 0, 2, 3, 6, 11, 15" --output "$tmp/named.html" --group 101 || fail "named html: exit $?"
grep -q "группа 101 · " "$tmp/named.html" || fail "named html: no header"
grep -q "@bottom-center { content: counter(page)" "$tmp/named.html" || fail "named html: no page numbers in print"
"$zvl" --solve "4: 0, 2, 3, 6, 11, 15" --output "$tmp/plain.pdf" && page "$tmp/plain.pdf" 1 | head -1 | grep -q '^Ход решения' ||
    fail "plain: a header without --name or --group"
for args in "--solve 3:1 --name A" "--solve 3:1 --output $tmp/x.txt --group B" "--check 3:1 x1 --name A"; do
    # shellcheck disable=SC2086
    "$zvl" $args >/dev/null 2>"$tmp/err" && fail "$args: accepted"
    grep -q -- '--name\|--group' "$tmp/err" || fail "$args: the message does not name the option: $(cat "$tmp/err")"
done
"$zvl" --exercises 2 --vars 4 --seed 3 --output "$tmp/s.pdf" --name "$(printf 'a\tb')" 2>/dev/null && fail "a tab in --name accepted"

# The sheet and its key: every page numbered, the title kept whole at its hyphen, room for the
# answers, the key's command as typed, the reduced CNF.
title="Контрольная работа по минимизации булевых функций методом Квайна — Мак-Класки"
"$zvl" --exercises 6 --vars 5 --seed 11 --variants 2 --title "$title" --output "$tmp/sheet.pdf" --name "Петров" ||
    fail "sheet: exit $?"
numbered "$tmp/sheet.pdf" sheet 3
no_overlap "$tmp/sheet.pdf" sheet
# Keys of 8 variables run over pages, a key starting where the one before ended.
"$zvl" --exercises 8 --vars 8 --seed 1 --output "$tmp/sheet8.pdf" || fail "sheet8: exit $?"
numbered "$tmp/sheet8.pdf" sheet8 3
no_overlap "$tmp/sheet8.pdf" sheet8
pdftotext -enc UTF-8 "$tmp/sheet.pdf" "$tmp/sheet.txt"
grep -q 'Мак-$' "$tmp/sheet.txt" && fail "sheet: the title breaks at its hyphen"
[ "$(grep -c '^МДНФ: ____' "$tmp/sheet.txt")" = 12 ] || fail "sheet: no line for each minimal DNF"
[ "$(grep -c '^МКНФ: ____' "$tmp/sheet.txt")" = 12 ] || fail "sheet: no line for each minimal CNF"
command="zvl --exercises 6 --vars 5 --variants 2 --title \"$title\" --seed 11"
tr '\n' ' ' <"$tmp/sheet.txt" | grep -qF "Тот же лист даёт $command." || fail "sheet: the command does not read back as typed"
grep -q -- '^-seed\|^seed\|--$' "$tmp/sheet.txt" && fail "sheet: the command breaks inside an option"
[ "$(grep -c '^Сокращенная КНФ: ' "$tmp/sheet.txt")" = 12 ] || fail "sheet: the key lacks the reduced CNF"
"$zvl" --exercises 6 --vars 5 --seed 11 --variants 2 | grep -c '^Сокращенная КНФ: ' | grep -qx 12 || fail "sheet text: no reduced CNF"

# A count of minimal forms the listing knows whole is said exactly (this sheet's exercise 11
# has exactly 12 minimal CNFs, which a listing out of its time once left at «не менее 12»).
"$zvl" --exercises 12 --vars 6 --seed 277787 >"$tmp/exact.txt" || fail "exact: exit $?"
grep -q 'не менее' "$tmp/exact.txt" && fail "exact: $(grep 'не менее' "$tmp/exact.txt" | head -1)"
sed -n '/^11\. /,/^12\. /p' "$tmp/exact.txt" | grep -q '^Минимальных КНФ: 12 (литералов: 50):$' || fail "exact: exercise 11 is not «Минимальных КНФ: 12»"

exit $status
