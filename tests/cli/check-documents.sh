#!/bin/sh
# zvl --solve --output: the PDF holds what the HTML holds. The PDF's text (pdftotext) must show
# every heading and every minimal form of the HTML, in the HTML's order; and no term, clause or
# table heading of the HTML may be broken across two lines of the PDF.
. "$(dirname "$0")/common.sh"
command -v pdftotext >/dev/null || { echo "FAIL: pdftotext (poppler-utils) is not installed"; exit 1; }

# Text for comparing: tags and white space (with the no-break, zero-width and word-joining
# characters) removed; &nbsp; is a space.
squeeze() {
    sed 's/<[^>]*>//g; s/&nbsp;//g; s/&#8203;//g; s/&amp;/\&/g; s/\xc2\xa0//g; s/\xe2\x80\x8b//g; s/\xe2\x81\xa0//g' |
        tr -d ' \t\f\r'
}

# Every piece of $1.whole that the PDF's text ($1.txt, $1.flat) has is on one line there.
unbroken() {
    name=$1
    squeeze <"$tmp/$name.txt" >"$tmp/$name.lines"
    LC_ALL=C awk -v name="$name" -v flat="$tmp/$name.flat" -v lines="$tmp/$name.lines" '
        function count(s, w,   n, i) { n = 0; while ((i = index(s, w)) > 0) { n++; s = substr(s, i + length(w)) } return n }
        BEGIN { getline text <flat; while ((getline l <lines) > 0) split_text = split_text "\n" l }
        $0 != "" && count(text, $0) != count(split_text, $0) {
            print "FAIL: " name ": broken across lines in the PDF: " $0; bad = 1 }
        END { exit bad }' "$tmp/$name.whole" || status=1
}

while IFS='|' read -r name function; do
    [ -n "$name" ] || continue
    html=$tmp/$name.html pdf=$tmp/$name.pdf
    "$zvl" --solve "$function" --output "$html" || { fail "$name: html: exit $?"; continue; }
    "$zvl" --solve "$function" --output "$pdf" || { fail "$name: pdf: exit $?"; continue; }
    pdftotext -enc UTF-8 "$pdf" "$tmp/$name.raw" || { fail "$name: pdftotext: exit $?"; continue; }
    # The pages' numbers at their feet are no part of the text.
    grep -v '^— [0-9]* —$' "$tmp/$name.raw" >"$tmp/$name.txt"
    # One element a line: the headings and the minimal forms, in the page's order.
    sed 's/<h[1-3][^>]*>/\n&/g; s/<\/h[1-3]>/&\n/g; s/<p class="min">/\n&/g; s/<\/p>/&\n/g' "$html" |
        grep -E '^<h[1-3]|^<p class="min">' | squeeze >"$tmp/$name.expected"
    [ "$(wc -l <"$tmp/$name.expected")" -ge 20 ] || fail "$name: the HTML has too few headings"
    squeeze <"$tmp/$name.txt" | tr -d '\n' >"$tmp/$name.flat"
    LC_ALL=C awk -v name="$name" -v flat="$tmp/$name.flat" '
        BEGIN { getline text <flat; at = 1 }
        { i = index(substr(text, at), $0)
          if (i == 0) { print "FAIL: " name ": the PDF lacks, or has out of order: " $0; bad = 1; exit }
          at += i - 1 + length($0) }
        END { exit bad }' "$tmp/$name.expected" || status=1
    # Terms, clauses and table headings: every place the PDF has one, it is on one line.
    { sed 's/<span class="f">/\n&/g; s/<\/span>/&\n/g' "$html" | grep -E '^<span class="f">[^<]*x'
      sed 's/<th[ >]/\n&/g; s/<\/th>/&\n/g' "$html" | grep -E '^<th' | grep -v '[0-9]'; } |
        squeeze | sort -u >"$tmp/$name.whole"
    unbroken "$name"
done <<'TABLE'
3|3: 0, 1, 2, 5-7
3d|3: 1, 2, 6; d: 0, 7
4|4: 0, 1, 2, 3, 6, 8, 11, 12, 14, 15
4d|4: 1, 3, 5, 9, 12; d: 7, 13, 15
5|5: 0, 3, 5, 6, 9, 10, 12, 15, 17, 18, 20, 23, 24, 27, 29, 30
5d|5: 0,2,3,7,8,10,11,15,16,18,19,23,29,31; d: 4,12,20,28
6|6: 0, 1, 4, 5, 10, 11, 14, 15, 16, 21, 26, 31, 33, 36, 42, 47, 48, 52, 53, 58, 61, 63
6d|6: 0,1,2,5,7,8,9,13,15,16,18,21,23,24,29,31,32,33,37,40,41,45,48,50,53,56,61,63; d: 3,11,19,27,35,43,51,59
8|8: 1, 2, 3, 5, 6, 8, 10, 16, 18, 20, 23, 24, 27, 31, 32, 34, 35, 36, 37, 39, 41, 42, 43, 44, 45, 46, 47, 49, 51, 52, 54, 55, 57, 58, 59, 60, 61, 67, 69, 71, 72, 74, 75, 76, 78, 80, 81, 82, 83, 84, 86, 87, 89, 90, 92, 93, 95, 98, 100, 101, 104, 107, 108, 109, 110, 113, 115, 120, 122, 124, 132, 137, 140, 141, 142, 144, 146, 147, 150, 151, 156, 157, 158, 159, 164, 166, 167, 169, 170, 171, 174, 176, 179, 182, 187, 192, 197, 199, 200, 201, 202, 203, 205, 207, 208, 210, 211, 212, 215, 222, 223, 224, 225, 227, 229, 230, 233, 236, 237, 238, 240, 241, 242, 243, 244, 248, 249, 253
8g|8: 33, 34, 35, 36, 37, 38, 42, 45, 61, 96, 97, 98, 100, 114, 166, 173, 225, 227, 233, 237
TABLE

# A large function: the document is a summary. Its PDF and HTML (compared above, with the
# other functions) hold every heading and minimal form; the cuts say what they leave out and
# where it is whole (a cut that would leave out fewer than 10 items is not made); --full writes
# every step; up to 6 variables --full changes nothing.
dense="8: 1, 2, 3, 5, 6, 8, 10, 16, 18, 20, 23, 24, 27, 31, 32, 34, 35, 36, 37, 39, 41, 42, 43, 44, 45, 46, 47, 49, 51, 52, 54, 55, 57, 58, 59, 60, 61, 67, 69, 71, 72, 74, 75, 76, 78, 80, 81, 82, 83, 84, 86, 87, 89, 90, 92, 93, 95, 98, 100, 101, 104, 107, 108, 109, 110, 113, 115, 120, 122, 124, 132, 137, 140, 141, 142, 144, 146, 147, 150, 151, 156, 157, 158, 159, 164, 166, 167, 169, 170, 171, 174, 176, 179, 182, 187, 192, 197, 199, 200, 201, 202, 203, 205, 207, 208, 210, 211, 212, 215, 222, 223, 224, 225, 227, 229, 230, 233, 236, 237, 238, 240, 241, 242, 243, 244, 248, 249, 253"
cuts=$(tr -d '\n' <"$tmp/8.txt" | grep -o 'Показаны первые [0-9]* из [0-9]*[^;]*; полный список: сохраните полный документ' | wc -l)
[ "$cuts" -ge 10 ] || fail "8: the summary's PDF says what it left out only $cuts times"
grep -q "ТДНФ&nbsp;11<" "$tmp/8.html" && fail "8: the summary lists more than 10 dead-end forms"
"$zvl" --solve "$dense" --full --output "$tmp/8full.html" || fail "8: --full: exit $?"
grep -q "ТДНФ&nbsp;11<" "$tmp/8full.html" || fail "8: --full: the dead-end forms are cut"
grep -q "полный список: сохраните" "$tmp/8full.html" && fail "8: --full: a list is summarised"
"$zvl" --solve "6: 0, 1, 4, 5, 10, 11, 14, 15, 16, 21, 26, 31, 33, 36, 42, 47, 48, 52, 53, 58, 61, 63" --output "$tmp/6full.html" --full ||
    fail "6: --full: exit $?"
cmp -s "$tmp/6.html" "$tmp/6full.html" || fail "6: --full writes another document"
"$zvl" --solve "$dense" --output "$tmp/8text.txt" && "$zvl" --solve "$dense" >"$tmp/8.out" && cmp -s "$tmp/8text.txt" "$tmp/8.out" ||
    fail "8: the text written to a file is not the whole text"
grep -q "^ТДНФ 1000:" "$tmp/8.out" || fail "8: the text is not whole"

# The exercise sheet: no range of sets («25–29») is broken after its dash.
"$zvl" --exercises 6 --vars 6 --seed 3 --output "$tmp/sheet.html" || fail "sheet: html: exit $?"
"$zvl" --exercises 6 --vars 6 --seed 3 --output "$tmp/sheet.pdf" || fail "sheet: pdf: exit $?"
pdftotext -enc UTF-8 "$tmp/sheet.pdf" "$tmp/sheet.txt" || fail "sheet: pdftotext: exit $?"
grep -o '[0-9]*[^0-9, ]*–[^0-9, ]*[0-9]*' "$tmp/sheet.html" | squeeze | sort -u >"$tmp/sheet.whole"
[ "$(wc -l <"$tmp/sheet.whole")" -ge 10 ] || fail "sheet: too few ranges"
squeeze <"$tmp/sheet.txt" | tr -d '\n' >"$tmp/sheet.flat"
unbroken sheet
exit $status
