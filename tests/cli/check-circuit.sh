#!/bin/sh
# zvl --circuit: the printed netlist read back line by line and simulated on every set against
# the function (don't-care sets free), in every basis, from either form, with and without the
# negated inputs and a fan-in limit; only the basis's gates, none wider than the limit, ¬x only
# when given, the summary line counting the gate lines; the files it writes; its refusals.
. "$(dirname "$0")/common.sh"

# check VARS ONES DONTCARES BASIS FROM FANIN INVERTED(0/1): reads $tmp/out.
check() {
    awk -v vars="$1" -v ones="$2" -v dcs="$3" -v basis="$4" -v fanin="$5" -v inverted="$6" '
        function fault(m) { print "  " m; bad = 1 }
        function value(s, set,   i, v) {
            if (s == "0") return 0
            if (s == "1") return 1
            if (s ~ /^x[0-9]+$/ || s ~ /^¬x[0-9]+$/) {
                i = s; sub(/^¬/, "", i); sub(/^x/, "", i); i += 0
                if (i < 1 || i > vars + 0) { fault("no such input: " s); return 0 }
                v = int(set / 2 ^ (vars - i)) % 2
                return s ~ /^¬/ ? 1 - v : v
            }
            if (s ~ /^Э[0-9]+$/) {
                i = s; sub(/^Э/, "", i); i += 0
                if (i < 1 || i > g) { fault("no gate " s " before it is read"); return 0 }
                return val[i]
            }
            fault("an input that is none: «" s "»"); return 0
        }
        BEGIN { g = 0; inputs = 0; n = split(ones, o, ","); for (k = 1; k <= n; ++k) want[o[k] + 0] = 1
                n = split(dcs, d, ","); for (k = 1; k <= n; ++k) if (d[k] != "") free[d[k] + 0] = 1 }
        /^  Э[0-9]+ = / {
            ++g
            name = $1; sub(/^Э/, "", name)
            if (name + 0 != g) fault("gate " g " numbered " name)
            line = $0; sub(/^  Э[0-9]+ = /, "", line)
            kind[g] = substr(line, 1, index(line, "(") - 1)
            args = substr(line, index(line, "(") + 1); sub(/\)$/, "", args)
            width[g] = split(args, a, ", ")
            for (k = 1; k <= width[g]; ++k) input[g, k] = a[k]
            inputs += width[g]
            if (fanin > 0 && width[g] > fanin) fault("gate " g " has " width[g] " inputs")
            if (basis == "and-or-not" && kind[g] != "И" && kind[g] != "ИЛИ" && kind[g] != "НЕ") fault("gate " g ": " kind[g])
            if (basis == "nand" && kind[g] != "И-НЕ") fault("gate " g ": " kind[g])
            if (basis == "nor" && kind[g] != "ИЛИ-НЕ") fault("gate " g ": " kind[g])
            if (kind[g] == "НЕ" && width[g] != 1) fault("НЕ with " width[g] " inputs")
            if (!inverted && args ~ /¬/) fault("gate " g " reads a negated input: " args)
            next
        }
        /^  f = / { out = $0; sub(/^  f = /, "", out); next }
        /^Элементов: / { summary = $0 }
        END {
            if (out == "") fault("no output line")
            if (summary != "Элементов: " g ", входов: " inputs) fault("summary «" summary "», lines: " g " gates, " inputs " inputs")
            for (set = 0; set < 2 ^ vars && !bad; ++set) {
                for (k = 1; k <= g; ++k) {
                    all = 1; any = 0
                    for (j = 1; j <= width[k]; ++j) { v = value(input[k, j], set); all = all && v; any = any || v }
                    val[k] = kind[k] == "И" ? all : kind[k] == "ИЛИ" ? any : kind[k] == "ИЛИ-НЕ" ? !any : !all
                }
                f = value(out, set)
                if (!(set in free) && f != (set in want)) fault("wrong on set " set ": " f)
            }
            exit bad
        }' "$tmp/out"
}

# The functions: variables, ones, don't-cares.
while IFS='|' read -r vars ones dcs; do
    if [ -n "$dcs" ]; then function="$vars: $ones; d: $dcs"; else function="$vars: $ones"; fi
    for basis in и-или-не and-or-not и-не nand или-не nor; do
        case $basis in и-или-не|and-or-not) kind=and-or-not ;; и-не|nand) kind=nand ;; *) kind=nor ;; esac
        for from in dnf cnf; do
            for fanin in 0 2 3; do
                for inverted in 0 1; do
                    set -- --circuit "$basis" "$function" --from "$from"
                    [ "$fanin" -gt 0 ] && set -- "$@" --fan-in "$fanin"
                    [ "$inverted" = 1 ] && set -- "$@" --inverted-inputs
                    what="zvl $*"
                    "$zvl" "$@" >"$tmp/out" 2>"$tmp/err" || { fail "$what: exit $?"; continue; }
                    [ -s "$tmp/err" ] && fail "$what: wrote to standard error"
                    check "$vars" "$ones" "$dcs" "$kind" "$fanin" "$inverted" || fail "$what"
                done
            done
        done
    done
done <<'EOF'
2|1,2|
3|0,1,2,5,6,7|
4|0,2,5,7,8,10,13,15,3|
5|1,3,4,9,11,12,17,20,25,28,30,31|6,7
8|0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40,77,99,100,101,102,103,104,105,106,107,108,109,110,111,112,113,114,115,116,117,118,119,120,121,122,123,124,125,126,127,128,129,130,200|255,254
3||
3|0,1,2,3,4,5,6,7|
EOF

# The steps before the netlist, and the honest note.
out=$("$zvl" --circuit и-не "3: 0, 1, 2, 5-7") || fail "steps: exit $?"
for line in "Схема в базисе И-НЕ из минимальной ДНФ:" \
            "Двойное отрицание: f = ¬¬(¬x1·¬x2 ∨ x2·¬x3 ∨ x1·x3)" \
            "Закон де Моргана, ¬(a ∨ b) = ¬a·¬b: f = ¬(¬(¬x1·¬x2)·¬(x2·¬x3)·¬(x1·x3))" \
            "  f = Э7" "Элементов: 7, входов: 12"; do
    printf '%s\n' "$out" | grep -qxF "$line" || fail "steps: missing line: $line"
done
printf '%s\n' "$out" | grep -q "не доказанно минимальная схема" || fail "steps: no note on what the circuit is"

# The files: the text as printed, an SVG picture, the documents.
"$zvl" --circuit nor "4: 0,2,5,7,8,10,13,15" --output "$tmp/c.txt" || fail "--output .txt: exit $?"
"$zvl" --circuit nor "4: 0,2,5,7,8,10,13,15" >"$tmp/c.out"
cmp -s "$tmp/c.txt" "$tmp/c.out" || fail "--output .txt is not the text printed"
"$zvl" --circuit nor "4: 0,2,5,7,8,10,13,15" --output "$tmp/c.svg" || fail "--output .svg: exit $?"
head -c 5 "$tmp/c.svg" | grep -q "<?xml" || fail "the SVG has no XML declaration"
grep -q "<svg xmlns=\"http://www.w3.org/2000/svg\"" "$tmp/c.svg" || fail "no svg element"
[ "$(grep -o '<rect x=' "$tmp/c.svg" | wc -l)" -eq "$(grep -c '^  Э' "$tmp/c.out")" ] ||
    fail "the SVG does not draw a rectangle a gate"
grep -q ">f</text>" "$tmp/c.svg" || fail "the SVG names no output f"
"$zvl" --circuit nand "4: 0,2,5,7,8,10,13,15" --output "$tmp/c.pdf" || fail "--output .pdf: exit $?"
head -c 4 "$tmp/c.pdf" | grep -q "%PDF" || fail "no PDF written"
"$zvl" --circuit nand "4: 0,2,5,7,8,10,13,15" --output "$tmp/c.html" || fail "--output .html: exit $?"
grep -q "<svg" "$tmp/c.html" && grep -q "Элементов: " "$tmp/c.html" || fail "the HTML lacks the picture or the cost"

# Refusals: exit 2, one line on standard error, nothing on standard output.
while IFS='|' read -r what args; do
    eval "set -- $args"
    "$zvl" "$@" >"$tmp/out" 2>"$tmp/err"
    code=$?
    [ $code -eq 2 ] || fail "$what: exit $code, expected 2"
    [ -s "$tmp/out" ] && fail "$what: printed something"
    [ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "$what: not one line on standard error"
done <<'EOF'
unknown basis|--circuit xor "3: 1"
no function|--circuit nand
bad function|--circuit nand "3: 9"
bad --from|--circuit nand "3: 1" --from sdnf
fan-in 1|--circuit nand "3: 1" --fan-in 1
fan-in word|--circuit nand "3: 1" --fan-in много
an SVG from --solve|--solve "3: 1" --output f.svg
--from without --circuit|--solve "3: 1" --from dnf
--inverted-inputs without --circuit|--check "3: 1" "x1" --inverted-inputs
a bad suffix|--circuit nand "3: 1" --output f.png
EOF
exit $status
