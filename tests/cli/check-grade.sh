#!/bin/sh
# zvl --grade: a sheet of three variants made, a class's answers built from its key (minimal
# forms, a dead-end or redundant form, an unreadable answer, a name and the whole table in
# Windows-1251, a semicolon CSV), marked with exit 0; every verdict the line `zvl --check`
# prints for the same answer; the key as a file, as the sheet's command and as standard input's
# partner; the outputs .txt, .csv, .html, .pdf; unreadable keys and tables refused with exit 2
# and one line naming the line.
set -u
zvl=$1
status=0
fail() { echo "FAIL: $*"; status=1; }
one_line() {  # what, file
    [ "$(wc -l <"$2")" -eq 1 ] || fail "$1: not one line on standard error: $(cat "$2")"
    grep -q '^zvl: ' "$2" || fail "$1: no «zvl: » prefix: $(cat "$2")"
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

sheet="--exercises 3 --vars 4 --variants 3 --seed 11"
# shellcheck disable=SC2086
"$zvl" $sheet --output key.txt || fail "the sheet's key not written"

# The key's lines of variant v: its functions («1. 4: …») and its first minimal DNF and CNF.
section() {  # variant
    sed -n "/^Ответы, вариант $1 /,/^Ответы, вариант/p" key.txt
}
functions() { section "$1" | sed -n 's/^\([0-9]\)\. \(.*\)$/\2/p'; }
first_forms() {  # variant, ДНФ|КНФ: a line per exercise
    section "$1" | awk -v side="$2" '
        $0 ~ "^Минимальная " side ": " { sub("^Минимальная " side ": ", ""); sub(" — .*", ""); print; next }
        $0 ~ "^Минимальн(ых|ая) " side " \\(минимальность" { sub("^[^:]*: ", ""); sub(" — .*", ""); print; next }
        $0 ~ "^Минимальных " side ": " { want = 1; next }
        want && /^  1\) / { sub("^  1\\) ", ""); print; want = 0 }'
}
reduced() { section "$1" | sed -n 's/^Сокращенная ДНФ: //p'; }

# The class: three students, one a variant, each exercise's DNF and CNF; Сидоров the reduced
# DNF (redundant, or minimal when it is), Ёлкина an answer that does not read for exercise 2.
{
    printf 'Студент\tВариант\tУпражнение\tФорма\tОтвет\n'
    for v in 1 2 3; do
        case $v in 1) who="Иванов Иван" ;; 2) who="Ёлкина Жанна" ;; 3) who="Сидоров" ;; esac
        n=0
        first_forms $v ДНФ | while IFS= read -r form; do
            n=$((n + 1))
            [ $v = 3 ] && form=$(reduced $v | sed -n "${n}p")
            [ $v = 2 ] && [ $n = 2 ] && form="x1 ∨ (x2"
            printf '%s\t%s\t%s\tДНФ\t%s\n' "$who" $v $n "$form"
        done
        n=0
        first_forms $v КНФ | while IFS= read -r form; do
            n=$((n + 1))
            printf '%s\t%s\t%s\tКНФ\t%s\n' "$who" $v $n "$form"
        done
    done
} >class.tsv
[ "$(grep -c . class.tsv)" -eq 19 ] || fail "the class has not 18 answers: $(cat class.tsv)"

"$zvl" --grade key.txt class.tsv >marks.txt 2>err; code=$?
[ $code -eq 0 ] || fail "--grade: exit $code: $(cat err)"
[ -s err ] && fail "--grade: standard error: $(cat err)"
grep -q "^Иванов Иван  *1  *✓  *✓  *✓  *✓  *✓  *✓  *6 из 6$" marks.txt || fail "Иванов's row: $(cat marks.txt)"
grep -q "^Ёлкина Жанна  *2  *✓  *✓  *ОШИБКА ЗАПИСИ  *✓  *✓  *✓  *5 из 6$" marks.txt || fail "Ёлкина's row: $(cat marks.txt)"
grep -q "(UTF-8) — 18 ответов, 3 студента$" marks.txt || fail "the answers' line: $(sed -n 3p marks.txt)"

# Every verdict is the line --check prints for the same answer and function.
tail -n +2 class.tsv | while IFS="$(printf '\t')" read -r who v n side answer; do
    f=$(functions "$v" | sed -n "${n}p")
    line=$("$zvl" --check "$f" "$answer")
    grep -qF -- "$line" marks.txt || fail "$who $v $n $side: «$line» not in the marks"
done

# The same class as a semicolon CSV in Windows-1251 (∨ written +), read to the same marks; and
# the key given as the sheet's command, and the answers on standard input.
sed 's/	/;/g; s/∨/+/g' class.tsv | iconv -f UTF-8 -t CP1251 >class-1251.csv
"$zvl" --grade key.txt class-1251.csv >marks-1251.txt 2>err || fail "--grade CP1251: exit $?: $(cat err)"
grep -q "(Windows-1251) — 18 ответов, 3 студента$" marks-1251.txt || fail "CP1251 not said: $(sed -n 3p marks-1251.txt)"
[ "$(sed -n '/^Оценки:/,/^$/p' marks.txt)" = "$(sed -n '/^Оценки:/,/^$/p' marks-1251.txt)" ] ||
    fail "CP1251 marks differ: $(sed -n '/^Оценки:/,/^$/p' marks-1251.txt)"
"$zvl" --grade "zvl $sheet" - <class.tsv >marks-command.txt 2>err || fail "--grade by command: exit $?: $(cat err)"
[ "$(sed -n '/^Оценки:/,$p' marks.txt)" = "$(sed -n '/^Оценки:/,$p' marks-command.txt)" ] ||
    fail "the sheet's command marks otherwise: $(diff marks.txt marks-command.txt)"
# The key as its HTML page, and the key's part alone: the same marks.
# shellcheck disable=SC2086
"$zvl" $sheet --output key.html || fail "the sheet's page not written"
sed -n '/^Ответы, вариант 1 /,$p' key.txt >key-only.txt
for key in key.html key-only.txt; do
    "$zvl" --grade "$key" class.tsv >marks-key.txt 2>err || fail "--grade $key: exit $?: $(cat err)"
    [ "$(sed -n '/^Оценки:/,$p' marks.txt)" = "$(sed -n '/^Оценки:/,$p' marks-key.txt)" ] ||
        fail "--grade $key marks otherwise: $(diff marks.txt marks-key.txt)"
    [ $key = key.html ] && ! grep -qF "Ключ: «key.html» («Минимальные ДНФ и КНФ») — 3 варианта, в каждом 3 упражнения" marks-key.txt &&
        fail "the page's key line: $(sed -n 2p marks-key.txt)"
done
"$zvl" --grade - class.tsv <key.txt >marks-key.txt 2>err || fail "--grade - (the key on standard input): exit $?: $(cat err)"
[ "$(sed -n '/^Оценки:/,$p' marks.txt)" = "$(sed -n '/^Оценки:/,$p' marks-key.txt)" ] || fail "the key from standard input marks otherwise"
# A dead-end share of a quarter: Сидоров's redundant or minimal forms are what they were.
"$zvl" --grade key.txt class.tsv --dead-end-points 0,25 >/dev/null || fail "--dead-end-points 0,25"

# The outputs.
cp marks.txt printed.txt
for ext in txt csv html pdf; do
    "$zvl" --grade key.txt class.tsv --output "marks.$ext" >out 2>err; code=$?
    [ $code -eq 0 ] || fail "--output marks.$ext: exit $code: $(cat err)"
    [ -s out ] && fail "--output marks.$ext: printed $(cat out)"
    [ -s "marks.$ext" ] || fail "marks.$ext not written"
done
cmp -s marks.txt printed.txt || fail "marks.txt is not what is printed: $(diff marks.txt printed.txt)"
head -c 3 marks.csv | od -An -tx1 | grep -q "ef bb bf" || fail "marks.csv: no byte order mark"
grep -q "^Иванов Иван;1;✓;✓;✓;✓;✓;✓;6 из 6" marks.csv || fail "marks.csv: Иванов's row: $(cat marks.csv)"
grep -q '<html lang="ru">' marks.html || fail "marks.html: not a page"
grep -q "Ёлкина Жанна" marks.html || fail "marks.html: a name missing"
pdftotext marks.pdf marks.pdf.txt && grep -q "Оценки по ключу" marks.pdf.txt || fail "marks.pdf: no title"

# Faults: exit 2, one line, the line named.
printf 'Студент\tВариант\tУпражнение\tФорма\tОтвет\nИванов\t1\t1\tДНФ\tx1\nПетров\t7\t1\tДНФ\tx1\n' >bad-variant.tsv
printf 'Студент\tВариант\tУпражнение\tФорма\tОтвет\n# пусто\n' >heading-only.tsv
printf 'Студент\tВариант\tУпражнение\tФорма\tОтвет\nИванов\t1\t1\tДНФ\tx1\n' | iconv -f UTF-8 -t KOI8-R >koi8.tsv
printf 'Ответы:\n1. 3: 0, 1\n3. 3: 2\n' >bad-key.txt
printf '%%PDF-1.4\n' >key.pdf
cp class.tsv class.csv
# arguments | what the message says
while IFS='|' read -r key answers more want; do
    # shellcheck disable=SC2086
    "$zvl" --grade "$key" "$answers" $more >out 2>err; code=$?
    [ $code -eq 2 ] || fail "--grade $key $answers $more: exit $code: $(cat err)"
    one_line "--grade $key $answers $more" err
    grep -qF -- "$want" err || fail "--grade $key $answers $more: expected «$want»: $(cat err)"
    [ -s out ] && fail "--grade $key $answers $more: printed $(cat out)"
done <<'TABLE'
key.txt|bad-variant.tsv||строка 3, позиция 8: варианта 7 в ключе нет: в нём варианты 1–3
key.txt|heading-only.tsv||нет ни одного ответа — только заголовок
key.txt|koi8.tsv||строка 1, позиция 1: байт 0xF3 — не UTF-8
key.txt|нет-такого.tsv||не удалось прочитать файл «нет-такого.tsv»
bad-key.txt|class.tsv||ключ «bad-key.txt»: строка 3: упражнение 3, а ожидалось 2
key.pdf|class.tsv||ключ — PDF
нет-ключа.txt|class.tsv||не удалось прочитать ключ «нет-ключа.txt»
zvl --exercises 3 --vars 9 --seed 1|class.tsv||позиция 26: ожидается число переменных от 2 до 8
key.txt|class.tsv|--dead-end-points 2|ожидается доля балла
key.txt|class.tsv|--output marks.doc|.pdf, .html, .htm, .csv или .txt
key.txt|class.csv|--output class.csv|с ответами; задайте другой файл
key.txt|class.tsv|--output key.txt|это сам ключ
-|-||оба стандартный ввод
TABLE
"$zvl" --grade key.txt 2>err; [ $? -eq 2 ] && grep -qF -- "--grade: ожидаются ключ" err || fail "--grade without the answers: $(cat err)"
"$zvl" --check-file "3: 1" class.tsv --dead-end-points 1 2>err
[ $? -eq 2 ] && grep -qF "бывает только с --grade" err || fail "--dead-end-points with --check-file: $(cat err)"

exit $status
