#!/bin/sh
# zvl's options, one reading for every command: --option=value is --option value, options in
# any order give the same output, an option given twice, an unknown option, a missing or an
# unexpected value, an option of another command and two commands are refused (exit 2, one
# line, no file written); --version names the project's version; - is standard input; an
# answer may start with a dash; --exercises without --output prints the sheet.
export LC_ALL=C.UTF-8
. "$(dirname "$0")/common.sh"
here=$(cd "$(dirname "$0")" && pwd)
cd "$tmp" || exit 1
f="3: 0, 1, 2, 5-7"
printf 'Фамилия\tОтвет\nИванов\t¬x1¬x3 ∨ ¬x2x3 ∨ x1x2\nПетрова\t¬x1¬x3 ∨ ¬x2x3\n' >class.txt

# Runs zvl with the arguments of a table line (words; «_» is a space inside one) in a folder
# of its own, $1: out.a or out.b; what it printed, its status and its files stay there.
run() {
    dir=$1
    shift
    rm -rf "$dir"
    mkdir "$dir"
    set -f
    # shellcheck disable=SC2046
    set -- $(printf '%s\n' "$*")
    set +f
    n=$#
    i=0
    while [ $i -lt $n ]; do
        arg=$(printf '%s' "$1" | sed "s/_/ /g; s|OUT/|$dir/|g")
        shift
        set -- "$@" "$arg"
        i=$((i + 1))
    done
    "$zvl" "$@" >"$dir/stdout" 2>"$dir/stderr"
    echo $? >"$dir/status"
}

# ---- The same request written another way: the same output, status and files. -----------
# arguments | the same arguments written another way
while IFS='|' read -r a b; do
    [ -n "$a" ] || continue
    run out.a "$a"
    run out.b "$b"
    [ "$(cat out.a/status)" -le 1 ] || fail "$a: exit $(cat out.a/status): $(cat out.a/stderr)"
    [ -s out.a/stdout ] || ls out.a | grep -qv 'std\|status' || fail "$a: nothing written"
    diff -r out.a out.b >/dev/null || fail "'$a' and '$b' differ: $(diff -r out.a out.b | head -5)"
done <<'TABLE'
--solve 3:_0,_1,_2,_5-7|--solve=3:_0,_1,_2,_5-7
--solve (x1_→_x2)_⊕_x3|--solve=(x1_→_x2)_⊕_x3
--solve 3:_0-2,_5-7 --output OUT/a.html|--output OUT/a.html --solve 3:_0-2,_5-7
--solve 3:_0-2,_5-7 --output OUT/a.txt|--solve 3:_0-2,_5-7 --output=OUT/a.txt
--solve 8:_0-99 --output OUT/a.html --full|--full --output=OUT/a.html --solve=8:_0-99
--check 3:_0-2,_5-7 ¬x1¬x3_∨_¬x2x3_∨_x1x2|¬x1¬x3_∨_¬x2x3_∨_x1x2 --check=3:_0-2,_5-7
--check 3:_0-2,_5-7 x1|--check=3:_0-2,_5-7 x1
--check 3:_0-2,_5-7 ¬x1_∨_x2|--check 3:_0-2,_5-7 -x1_∨_x2
--check-file 3:_0-2,_5-7 class.txt --output OUT/r.txt|--output=OUT/r.txt class.txt --check-file=3:_0-2,_5-7
--check-file 3:_0-2,_5-7 class.txt --output OUT/r.html|class.txt --output OUT/r.html --check-file 3:_0-2,_5-7
--exercises 3 --vars 4 --seed 5 --ones 6 --dont-cares 1 --output OUT/e.txt|--exercises=3 --vars=4 --seed=5 --ones=6 --dont-cares=1 --output=OUT/e.txt
--exercises 3 --vars 4 --seed 5 --unique --literals 5-12 --output OUT/e.txt|--literals=5-12 --output OUT/e.txt --unique --seed 5 --vars 4 --exercises 3
--exercises 2 --vars 3 --seed 2 --any-function --variants 2 --title Лист_1 --output OUT/e.html|--title=Лист_1 --variants=2 --any-function --seed=2 --vars=3 --exercises=2 --output=OUT/e.html
--help|-h
TABLE

# ---- Refused: exit 2, one line naming the fault, no file written. -------------------------
# arguments | what the message says
while IFS='|' read -r a want; do
    [ -n "$a" ] || continue
    run out.a "$a"
    [ "$(cat out.a/status)" -eq 2 ] || fail "$a: exit $(cat out.a/status)"
    [ "$(wc -l <out.a/stderr)" -eq 1 ] || fail "$a: not one line: $(cat out.a/stderr)"
    grep -q '^zvl: ' out.a/stderr || fail "$a: no «zvl: »: $(cat out.a/stderr)"
    grep -qF -- "$want" out.a/stderr || fail "$a: expected «$want»: $(cat out.a/stderr)"
    grep -qF -- "см. zvl --help" out.a/stderr || fail "$a: does not point to --help: $(cat out.a/stderr)"
    [ -s out.a/stdout ] && fail "$a: printed $(cat out.a/stdout)"
    [ "$(ls out.a | wc -l)" -eq 3 ] || fail "$a: a file was written: $(ls out.a)"
done <<'TABLE'
--solve 3:1 --solve 3:2|параметр --solve задан дважды
--solve=3:1 --solve=3:2|параметр --solve задан дважды
--check 3:1 --check 3:1 x1|параметр --check задан дважды
--check-file 3:1 class.txt --check-file 3:1|параметр --check-file задан дважды
--exercises 2 --exercises 3 --vars 3|параметр --exercises задан дважды
--solve 3:1 --output OUT/a.txt --output OUT/b.txt|параметр --output задан дважды
--check-file 3:1 class.txt --output OUT/a.txt --output=OUT/b.txt|параметр --output задан дважды
--exercises 2 --vars 3 --output OUT/a.txt --output OUT/b.txt|параметр --output задан дважды
--solve 3:1 --output OUT/a.html --full --full|параметр --full задан дважды
--exercises 2 --vars 3 --vars 4|параметр --vars задан дважды
--exercises 2 --vars 3 --ones 2 --ones 3|параметр --ones задан дважды
--exercises 2 --vars 3 --dont-cares 1 --dont-cares 1|параметр --dont-cares задан дважды
--exercises 2 --vars 3 --seed 1 --seed=2|параметр --seed задан дважды
--exercises 2 --vars 4 --unique --unique|параметр --unique задан дважды
--exercises 2 --vars 4 --literals 3-9 --literals 3-9|параметр --literals задан дважды
--exercises 2 --vars 4 --any-function --any-function|параметр --any-function задан дважды
--exercises 2 --vars 4 --variants 2 --variants 2|параметр --variants задан дважды
--exercises 2 --vars 4 --title A --title B|параметр --title задан дважды
--version --version|параметр --version задан дважды
--help --help|параметр --help задан дважды
--bogus|неизвестный параметр «--bogus»
--solve 3:1 --fulll|неизвестный параметр «--fulll»
--exercises 2 --vars 3 --colour=2|неизвестный параметр «--colour»
--check-file 3:1 class.txt --outputs OUT/a.txt|неизвестный параметр «--outputs»
-z|неизвестный параметр «-z»
--x 1|неизвестный параметр «--x»
--solve|после --solve ожидается значение
--check|после --check ожидается значение
--check-file|после --check-file ожидается значение
--exercises|после --exercises ожидается значение
--solve 3:1 --output|после --output ожидается значение
--check-file 3:1 class.txt --output|после --output ожидается значение
--exercises 2 --vars|после --vars ожидается значение
--exercises 2 --vars 3 --title|после --title ожидается значение
--solve 3:1 --output OUT/a.html --full=1|у параметра --full не бывает значения
--exercises 2 --vars 4 --unique=yes|у параметра --unique не бывает значения
--help=1|у параметра --help не бывает значения
--solve 3:1 --vars 3|параметр --vars бывает только с --exercises
--check 3:1 x1 --full|параметр --full бывает только с --solve и --solve-system
--exercises 2 --vars 3 --full|параметр --full бывает только с --solve и --solve-system
--check-file 3:1 class.txt --seed 1|параметр --seed бывает только с --exercises
--output OUT/a.txt|параметр --output бывает только с командой
--solve 3:1 --check 3:1 x1|заданы две команды, --solve и --check
--exercises 2 --vars 3 --check-file 3:1 class.txt|заданы две команды, --exercises и --check-file
--solve 3:1 3:2|лишний аргумент «3:2»
--check 3:1|--check: ожидаются функция и ответ
--check 3:1 x1 x2|лишний аргумент «x2»
--check-file 3:1|--check-file: ожидаются функция в кавычках и файл ответов
--check-file 3:1 class.txt more.txt|лишний аргумент «more.txt»
--exercises 2 --vars 3 4|лишний аргумент «4»
--solve 3:1 --full|--full бывает только с --output
solve 3:1|лишний аргумент «solve»
TABLE

# ---- --version: the project's version. -----------------------------------------------------
version=$(sed -n 's/^project(zvl VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt"
[ "$("$zvl" --version)" = "zvl $version" ] || fail "--version: $("$zvl" --version)"
[ "$("$zvl" --solve "$f" --version)" = "zvl $version" ] || fail "--version with a command"
"$zvl" --exercises 2 --help | grep -q "^Использование:" || fail "--help with a command"
if [ -w /dev/full ]; then
    "$zvl" --version >/dev/full 2>err; code=$?
    [ $code -eq 1 ] && [ "$(wc -l <err)" -eq 1 ] || fail "--version >/dev/full: exit $code: $(cat err)"
fi

# ---- - is standard input; an answer may start with a dash. --------------------------------
"$zvl" --check-file "$f" class.txt >file.out 2>&1; code=$?
"$zvl" --check-file "$f" - <class.txt >stdin.out 2>&1
[ $? -eq $code ] && cmp -s file.out stdin.out || fail "--check-file -: $(diff file.out stdin.out)"
printf '' | "$zvl" --check-file "$f" - 2>err >/dev/null; code=$?
[ $code -eq 2 ] && grep -qF "в стандартном вводе нет ни одного ответа" err || fail "--check-file - of nothing: exit $code: $(cat err)"
out=$("$zvl" --check "3: 0-3" "-x1"); code=$?
[ $code -eq 0 ] && case $out in ВЕРНО*) true ;; *) false ;; esac || fail "--check -x1: exit $code: $out"
out=$("$zvl" --check "3: 0-3" -- "-x1"); code=$?
[ $code -eq 0 ] || fail "--check … -- -x1: exit $code: $out"

# ---- --exercises without --output: the sheet as its text file holds it. ------------------
"$zvl" --exercises 4 --vars 4 --seed 3 --variants 2 >sheet.out || fail "--exercises to standard output: exit $?"
"$zvl" --exercises 4 --vars 4 --seed 3 --variants 2 --output sheet.txt || fail "--exercises --output: exit $?"
cmp -s sheet.out sheet.txt || fail "--exercises: standard output is not the text file"
grep -q "^Ответы, вариант 2 (--seed 3):$" sheet.out || fail "--exercises: no key printed"
if [ -w /dev/full ]; then
    "$zvl" --exercises 2 --vars 3 --seed 1 >/dev/full 2>err; code=$?
    [ $code -eq 1 ] && [ "$(wc -l <err)" -eq 1 ] || fail "--exercises >/dev/full: exit $code: $(cat err)"
fi

[ $status -eq 0 ] && echo "options: ok"
exit $status
