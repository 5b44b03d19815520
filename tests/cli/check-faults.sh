#!/bin/sh
# zvl's command line where it meets the system: files written whole or not at all, only
# regular files replaced, bounded reading of an answers' file (an endless stream ends), its
# names shown escaped in every output, reproducible PDFs, messages as one Russian line with
# arguments escaped, the output names each command accepts, the window refusing arguments and
# a missing display.
export LC_ALL=C.UTF-8
. "$(dirname "$0")/common.sh"
f="3: 0, 1, 2, 5-7"

# One line on standard error, after «zvl: », not starting with a capitalised word; prints it.
one_line() {  # what, file
    [ "$(wc -l <"$2")" -eq 1 ] || fail "$1: not one line on standard error: $(cat "$2")"
    grep -q '^zvl: ' "$2" || fail "$1: no «zvl: » prefix: $(cat "$2")"
    grep -qE '^zvl: ([A-Z]|А|Б|В|Г|Д|Е|Ё|Ж|З|И|Й|К|Л|М|Н|О|П|Р|С|Т|У|Ф|Х|Ц|Ч|Ш|Щ|Э|Ю|Я)' "$2" &&
        fail "$1: starts with a capital: $(cat "$2")"
    grep -qi 'error\|denied\|such file\|unknown\|space left' "$2" && fail "$1: English text: $(cat "$2")"
}

# ---- Writes that fail: exit 1, the reason, the old file whole. ----------------------------
# limit (bytes) | file | arguments before --output
while IFS='|' read -r limit name args; do
    printf 'old content\n' >"$tmp/$name"
    # Standard error through a pipe: a file would be under the limit too.
    # shellcheck disable=SC2086
    { sh -c "trap '' XFSZ; exec prlimit --fsize=$limit \"\$@\"" sh "$zvl" $args --output "$tmp/$name"
      echo $? >"$tmp/code"; } 2>&1 | cat >"$tmp/err"
    code=$(cat "$tmp/code")
    [ $code -eq 1 ] || fail "fsize $limit $name: exit $code"
    [ "$(cat "$tmp/$name")" = "old content" ] || fail "fsize $limit $name: the old file was changed"
    one_line "fsize $limit $name" "$tmp/err"
    grep -q "больше допустимого размера" "$tmp/err" || fail "fsize $limit $name: reason not said: $(cat "$tmp/err")"
    [ "$(ls -A "$tmp" | grep -c '^\.')" -eq 0 ] || fail "fsize $limit $name: a temporary file was left"
done <<'TABLE'
0|s.txt|--exercises 5 --vars 4 --seed 1
4096|x.htm|--solve 4:0,1,2,5-7,9,11,14
8192|x.pdf|--solve 4:0,1,2,5-7,9,11,14
0|key.pdf|--exercises 2 --vars 3 --seed 2
TABLE
# Unreadable paths: the reason in Russian.
mkdir "$tmp/folder.html"
# output | reason
while IFS='|' read -r out reason; do
    "$zvl" --solve "$f" --output "$tmp/$out" 2>"$tmp/err"; code=$?
    [ $code -eq 1 ] || fail "--output $out: exit $code"
    one_line "--output $out" "$tmp/err"
    grep -qF "$reason" "$tmp/err" || fail "--output $out: expected «$reason»: $(cat "$tmp/err")"
done <<'TABLE'
missing/a.html|нет такого файла или папки
folder.html|это папка
TABLE

# ---- Only regular files are replaced; a link to one is written through. --------------------
mkfifo "$tmp/pipe.html"
ln -s loop.html "$tmp/loop.html"
if [ "$(id -u)" -eq 0 ]; then mknod "$tmp/null.html" c 1 3; fi
for node in pipe.html loop.html null.html; do
    [ -e "$tmp/$node" ] || [ -L "$tmp/$node" ] || continue
    kind=$(stat -c %F "$tmp/$node")
    timeout 20 "$zvl" --solve "$f" --output "$tmp/$node" 2>"$tmp/err"; code=$?
    [ $code -eq 1 ] || fail "--output $node: exit $code"
    one_line "--output $node" "$tmp/err"
    [ "$(stat -c %F "$tmp/$node")" = "$kind" ] || fail "--output $node: replaced by $(stat -c %F "$tmp/$node")"
done
printf 'old\n' >"$tmp/real.html"
chmod 640 "$tmp/real.html"
ln -s real.html "$tmp/link.html"
"$zvl" --solve "$f" --output "$tmp/link.html" || fail "--output through a link: exit $?"
[ -L "$tmp/link.html" ] || fail "the link was replaced"
grep -q "Метод Петрика" "$tmp/real.html" || fail "the file the link points to was not written"
[ "$(stat -c %a "$tmp/real.html")" = 640 ] || fail "the file's permissions were not kept"
# A read-only file is refused (also for root), the old bytes kept; a file that may be written
# in a folder that may not is written in place.
printf 'old\n' >"$tmp/read-only.html"
chmod 444 "$tmp/read-only.html"
"$zvl" --solve "$f" --output "$tmp/read-only.html" 2>"$tmp/err"; code=$?
[ $code -eq 1 ] || fail "--output to a read-only file: exit $code"
one_line "--output to a read-only file" "$tmp/err"
grep -qF "только для чтения" "$tmp/err" || fail "read-only file: reason not said: $(cat "$tmp/err")"
[ "$(cat "$tmp/read-only.html")" = old ] || fail "read-only file: the old file was changed"
# A folder that takes no temporary file (as a user who may write the file but not the folder;
# root may write anywhere, so the case runs as nobody): written in place, and said.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    shut=$(mktemp -d)
    chmod 755 "$shut"
    printf 'old\n' >"$shut/in-place.txt"
    chown nobody "$shut/in-place.txt"
    as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
    if as_nobody test -x "$zvl"; then
        as_nobody "$zvl" --solve "$f" --output "$shut/in-place.txt" 2>"$tmp/err"; code=$?
        [ $code -eq 0 ] || fail "--output in a folder that takes no file: exit $code"
        one_line "--output written in place" "$tmp/err"
        grep -qF "записан на месте: в папку нельзя записать временный файл" "$tmp/err" ||
            fail "written in place: not said: $(cat "$tmp/err")"
        head -n 1 "$shut/in-place.txt" | grep -q "^Функция от " || fail "written in place: not the solution"
        [ "$(ls -A "$shut")" = in-place.txt ] || fail "written in place: other files left: $(ls -A "$shut")"
    fi
    rm -rf "$shut"
fi

# ---- Output names: one rule for --solve and --exercises. -----------------------------------
# name | exit | what the file starts with (empty: no file)
while IFS='|' read -r name code start; do
    for cmd in solve exercises; do
        rm -f "$tmp/$name"
        if [ $cmd = solve ]; then "$zvl" --solve "$f" --output "$tmp/$name" 2>"$tmp/err"
        else "$zvl" --exercises 2 --vars 3 --seed 4 --output "$tmp/$name" 2>"$tmp/err"; fi
        got=$?
        [ $got -eq "$code" ] || fail "--$cmd --output $name: exit $got, expected $code"
        if [ -z "$start" ]; then
            [ -e "$tmp/$name" ] && fail "--$cmd --output $name: a file was written"
            one_line "--$cmd --output $name" "$tmp/err"
            grep -qF ".pdf, .html, .htm или .txt" "$tmp/err" || fail "--$cmd $name: suffixes not named: $(cat "$tmp/err")"
        else
            case $cmd:$start in solve:Упражнения*|exercises:Функция*) continue ;; esac
            head -c 200 "$tmp/$name" | grep -qF "$start" || fail "--$cmd --output $name: does not start with $start"
        fi
    done
done <<'TABLE'
a.txt|0|Функция от 3 переменных
a.TXT|0|Функция от 3 переменных
a.htm|0|<!DOCTYPE html>
a.html|0|<!DOCTYPE html>
a.pdf|0|%PDF-
a.tex|0|документ LaTeX
a.pfd|2|
a.docx|2|
noext|2|
TABLE
for cmd in solve exercises; do
    bad=$(printf '%s/a\377.html' "$tmp")
    if [ $cmd = solve ]; then "$zvl" --solve "$f" --output "$bad" 2>"$tmp/err"
    else "$zvl" --exercises 2 --vars 3 --output "$bad" 2>"$tmp/err"; fi
    code=$?
    [ $code -eq 2 ] || fail "--$cmd: a name that is not UTF-8: exit $code"
    grep -qF '\xFF' "$tmp/err" || fail "--$cmd: the bad byte not shown escaped: $(cat "$tmp/err")"
    [ "$(ls "$tmp" | grep -c '^a.*html$')" -eq 1 ] || fail "--$cmd: a file was written under another name"
done

# ---- The same command, the same PDF. -------------------------------------------------------
"$zvl" --solve "4: 0, 1, 2, 5-7, 9; d: 12" --output "$tmp/one.pdf" || fail "pdf: exit $?"
sleep 1
"$zvl" --solve "4: 0, 1, 2, 5-7, 9; d: 12" --output "$tmp/two.pdf" || fail "pdf again: exit $?"
cmp -s "$tmp/one.pdf" "$tmp/two.pdf" || fail "two runs wrote different PDFs"
"$zvl" --exercises 3 --vars 4 --seed 9 --output "$tmp/one.pdf" && sleep 1 &&
    "$zvl" --exercises 3 --vars 4 --seed 9 --output "$tmp/two.pdf" || fail "sheet pdf: exit $?"
cmp -s "$tmp/one.pdf" "$tmp/two.pdf" || fail "two runs wrote different sheets"
SOURCE_DATE_EPOCH=1700000000 "$zvl" --exercises 3 --vars 4 --seed 9 --output "$tmp/two.pdf"
grep -aq "CreationDate (D:20231114221320Z)" "$tmp/two.pdf" || fail "SOURCE_DATE_EPOCH not taken as the date in UTC"
# The date in UTC, whatever the time zone (Sao Paulo had summer time in January 2000, Kolkata is
# half an hour off, Kiritimati 14 hours): the same bytes as in UTC.
TZ=UTC "$zvl" --solve "3: 1,2" --output "$tmp/utc.pdf" || fail "pdf in UTC: exit $?"
grep -aq "CreationDate (D:20000101000000Z)" "$tmp/utc.pdf" || fail "pdf in UTC: the date is not 2000-01-01 in UTC"
for zone in America/Sao_Paulo Asia/Kolkata Pacific/Kiritimati America/St_Johns; do
    TZ=$zone "$zvl" --solve "3: 1,2" --output "$tmp/zone.pdf" || fail "pdf in $zone: exit $?"
    cmp -s "$tmp/utc.pdf" "$tmp/zone.pdf" || fail "pdf in $zone: not the bytes written in UTC"
    TZ=$zone SOURCE_DATE_EPOCH=1700000000 "$zvl" --exercises 3 --vars 4 --seed 9 --output "$tmp/zone.pdf"
    cmp -s "$tmp/two.pdf" "$tmp/zone.pdf" || fail "sheet pdf in $zone: not the bytes written in UTC"
done
command -v pdfinfo >/dev/null && { pdfinfo "$tmp/zone.pdf" >/dev/null 2>&1 || fail "pdf in another zone: pdfinfo reads it not"; }

# ---- Messages: one line, arguments escaped. -----------------------------------------------
nl=$(printf 'a\nb')
ls2028=$(printf 'a\342\200\250b')
# arguments (| separated) | expected text in the message
while IFS='|' read -r a1 a2 a3 a4 want; do
    for v in a1 a2 a3 a4; do
        eval "x=\$$v"
        case $x in NL) eval "$v=\$nl" ;; LS) eval "$v=\$ls2028" ;; FF) eval "$v=\$(printf 'x\377')" ;; ESC) eval "$v=\$(printf 'x\033[31m')" ;; esac
    done
    "$zvl" "$a1" "$a2" "$a3" "$a4" >/dev/null 2>"$tmp/err"; code=$?
    [ $code -eq 2 ] || fail "$a1 $a2: exit $code"
    one_line "$a1 $a2 $a3" "$tmp/err"
    grep -qF -- "$want" "$tmp/err" || fail "$a1 $a2 $a3: expected $want: $(cat "$tmp/err")"
done <<'TABLE'
--exercises|3|--vars|NL|«a\nb»
--exercises|3|--vars|LS|«a\u2028b»
--exercises|3|--vars|FF|«x\xFF»
--exercises|3|--bogus|ESC|«--bogus»
--exercises|3|ESC|4|«x\x1B[31m»
--solve|3: 1, zz|--output|x.html|непонятная запись
TABLE
"$zvl" --solve "$(printf '3: 1, z\nz')" 2>"$tmp/err"; one_line "a newline in a function" "$tmp/err"
if [ -w /dev/full ]; then
    "$zvl" --help >/dev/full 2>"$tmp/err"; code=$?
    [ $code -eq 1 ] || fail "--help >/dev/full: exit $code"
    one_line "--help >/dev/full" "$tmp/err"
    grep -q "на диске нет места" "$tmp/err" || fail "--help >/dev/full: no reason: $(cat "$tmp/err")"
fi
"$zvl" --exercises 3 --vars 2 --ones 4 --dont-cares 1 --output "$tmp/a.txt" 2>"$tmp/err"
grep -qF "и 1 безразличном наборе — от 1 до 2" "$tmp/err" || fail "agreement: $(cat "$tmp/err")"
"$zvl" --exercises 3 --vars 3 --ones 7 --dont-cares 2 --output "$tmp/a.txt" 2>"$tmp/err"
grep -qF "и 2 безразличных наборах — от 1 до 5" "$tmp/err" || fail "agreement: $(cat "$tmp/err")"

# ---- --check: a constant is judged as a DNF and as a CNF. ---------------------------------
# function | answer | exit | verdict
while IFS='|' read -r func answer code verdict; do
    out=$("$zvl" --check "$func" "$answer"); got=$?
    [ $got -eq "$code" ] || fail "--check '$func' '$answer': exit $got: $out"
    case $out in "$verdict"*) ;; *) fail "--check '$func' '$answer': $out" ;; esac
done <<'TABLE'
2: ; d: 0-3|1|0|ВЕРНО
2: ; d: 0-3|0|0|ВЕРНО
2: 0-3|1|0|ВЕРНО
2: 0-3|0|1|НЕ РАВНА
2: 0, 1|0|1|
3: 0, 1; d: 3|¬x1¬x2 ∨ ¬x1x3|1|ЛИШНЯЯ: это сокращённая ДНФ: все простые импликанты; 2-я конъюнкция ¬x1·x3 — лишняя: её набор 1 покрыт другими
TABLE

# ---- --check-file: lines bounded, memory flat. ---------------------------------------------
{ printf 'long\t'; head -c 300000 /dev/zero | tr '\0' 'x'; printf '\n'
  printf 'deep\t'; head -c 100 /dev/zero | tr '\0' '('; printf 'x1\n'
  printf 'ok\t¬x1¬x3 ∨ ¬x2x3 ∨ x1x2\n'; } >"$tmp/answers.txt"
out=$("$zvl" --check-file "$f" "$tmp/answers.txt"); code=$?
[ $code -eq 1 ] || fail "--check-file bounded lines: exit $code"
printf '%s\n' "$out" | grep -q "^long	ОШИБКА ЗАПИСИ: строка длиннее 256 КиБ$" || fail "long line: $out"
printf '%s\n' "$out" | grep -q "^deep	ОШИБКА ЗАПИСИ: слишком много вложенных скобок" || fail "deep line: $out"
printf '%s\n' "$out" | grep -q "^ok	ВЕРНО" || fail "the line after them: $out"
if ! grep -aq __asan_init "$zvl"; then  # an address-space limit needs a build without AddressSanitizer
    { printf 'big\t'; head -c 40000000 /dev/zero | tr '\0' '('; printf '\n'; } >"$tmp/big.txt"
    awk 'BEGIN { for (i = 0; i < 200000; ++i) printf "n%d\tx1\n", i }' >>"$tmp/big.txt"
    out=$(prlimit --as=300000000 "$zvl" --check-file "$f" "$tmp/big.txt" 2>"$tmp/err"); code=$?
    [ $code -eq 1 ] || fail "--check-file of 40 MB and 200,000 lines in 300 MB: exit $code: $(cat "$tmp/err")"
    printf '%s\n' "$out" | tail -1 | grep -qxF "Итого: верно 0 из 200001" || fail "big file summary: $(printf '%s\n' "$out" | tail -1)"
fi

# An endless stream, a file past 64 MiB, a line past the cap with no end: the reading stops
# with one line and exit 2, memory flat.
truncate -s 100M "$tmp/zeros.bin"
head -c 70000000 /dev/zero | tr '\0' 'x' >"$tmp/endless.txt"
awk 'BEGIN { for (i = 0; i <= 250000; ++i) printf "n%d\tx1\n", i }' >"$tmp/many.txt"
# file | what the message says
while IFS='|' read -r file want; do
    limit=
    grep -aq __asan_init "$zvl" || limit="prlimit --as=300000000"
    # shellcheck disable=SC2086
    timeout 120 $limit "$zvl" --check-file "$f" "$file" >/dev/null 2>"$tmp/err"; code=$?
    [ $code -eq 2 ] || fail "--check-file $file: exit $code: $(cat "$tmp/err")"
    one_line "--check-file $file" "$tmp/err"
    grep -qF "$want" "$tmp/err" || fail "--check-file $file: expected «$want»: $(cat "$tmp/err")"
done <<TABLE
/dev/zero|файл «/dev/zero» длиннее 64 МиБ — чтение прекращено
$tmp/zeros.bin|длиннее 64 МиБ — чтение прекращено
$tmp/endless.txt|длиннее 64 МиБ — чтение прекращено
$tmp/many.txt|больше 250000 ответов — чтение прекращено
TABLE
timeout 120 "$zvl" --check-file "$f" - </dev/zero >/dev/null 2>"$tmp/err"; code=$?
[ $code -eq 2 ] && grep -qF "стандартный ввод длиннее 64 МиБ" "$tmp/err" || fail "--check-file - </dev/zero: exit $code: $(cat "$tmp/err")"

# ---- --check-file: the report never goes over the answers, by name or through a link. -----
printf 'Иванов\tx1\n' >"$tmp/answers.txt"
ln -sf "$tmp/answers.txt" "$tmp/answers-link.txt"
for source in answers.txt answers-link.txt; do
    "$zvl" --check-file "2: 2, 3" "$tmp/$source" --output "$tmp/answers.txt" >/dev/null 2>"$tmp/err"; code=$?
    [ $code -eq 2 ] || fail "--check-file $source --output answers.txt: exit $code"
    one_line "--check-file over its answers" "$tmp/err"
    grep -qF "с ответами; задайте другой файл" "$tmp/err" || fail "report over answers: not said: $(cat "$tmp/err")"
    [ "$(cat "$tmp/answers.txt")" = "$(printf 'Иванов\tx1')" ] || fail "--check-file $source: the answers were replaced"
done

# ---- --check-file: what the file holds is shown escaped, in every output. -----------------
# A name with an escape sequence, a NUL, a byte that is not UTF-8, a line separator and a
# carriage return, and a heading with an escape sequence.
printf 'Имя\033]0;title\007\tОтвет\nred\033[31m\tx1x2 ∨ ¬x1¬x3 ∨ ¬x2x3\nnul\000byte\tx1\nsep\342\200\250cr\rend\tx1\n' >"$tmp/names.tsv"
for ext in txt html pdf; do
    "$zvl" --check-file "$f" "$tmp/names.tsv" --output "$tmp/names.$ext" >"$tmp/names.out" 2>"$tmp/err"; code=$?
    [ $code -eq 1 ] || fail "escaped names: exit $code: $(cat "$tmp/err")"
    files="$tmp/names.out $tmp/names.$ext"
    [ $ext = pdf ] && { pdftotext "$tmp/names.pdf" "$tmp/names.pdf.txt"; files="$tmp/names.out $tmp/names.pdf.txt"; }
    for file in $files; do
        for shown in 'red\x1B[31m' 'nul\x00byte' 'sep\u2028cr\rend' 'Имя\x1B]0;title\x07'; do
            grep -qF "$shown" "$file" || fail "escaped names: $(basename "$file") lacks $shown: $(cat "$file")"
        done
        LC_ALL=C grep -q "$(printf '[\001-\010\013\015-\037\177\377]')" "$file" && fail "escaped names: $(basename "$file") has a raw control byte"
        grep -qF "$(printf '\342\200\250')" "$file" && fail "escaped names: $(basename "$file") has a raw line separator"
    done
done
[ "$(grep -c . "$tmp/names.out")" -eq 6 ] || fail "escaped names: not a line an answer: $(cat "$tmp/names.out")"
# A byte that is not UTF-8 among UTF-8 (no Windows-1251 text either): refused, never shown garbled.
printf 'Имя\tОтвет\nred\tx1\nnul\000byte\377\tx1\n' >"$tmp/stray.tsv"
"$zvl" --check-file "$f" "$tmp/stray.tsv" >"$tmp/names.out" 2>"$tmp/err"; code=$?
[ $code -eq 2 ] && [ ! -s "$tmp/names.out" ] || fail "a stray byte: exit $code: $(cat "$tmp/names.out")"
one_line "a stray byte" "$tmp/err"
grep -qF "строка 3, позиция 9: байт 0xFF — не UTF-8" "$tmp/err" || fail "a stray byte: $(cat "$tmp/err")"

# ---- The window: no arguments, a display that cannot be reached. ---------------------------
timeout 20 "$zvl" solve "3: 1" 2>"$tmp/err"; code=$?
[ $code -eq 2 ] || fail "zvl solve: exit $code"
one_line "zvl solve" "$tmp/err"
timeout 20 "$zvl" "$tmp/one.pdf" 2>"$tmp/err"; code=$?
[ $code -eq 2 ] || fail "zvl FILE: exit $code"
one_line "zvl FILE" "$tmp/err"
for display in "" ":31999"; do
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" timeout 20 "$zvl" 2>"$tmp/err"; code=$?
    [ $code -eq 1 ] || fail "DISPLAY='$display': exit $code"
    one_line "DISPLAY='$display'" "$tmp/err"
    grep -q "нет дисплея" "$tmp/err" || fail "DISPLAY='$display': $(cat "$tmp/err")"
done

exit $status
