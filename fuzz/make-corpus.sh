#!/usr/bin/env bash
# Makes seed inputs for the fuzz target: small tables with tags and memos
# built with corvane-dados, each packed as one input (see table_exercise.h).
# usage: fuzz/make-corpus.sh PATH/TO/corvane-dados OUT-FOLDER
set -euo pipefail
dados=$1
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

pack() {  # name: packs $work/T.DBF, T.CDX, T.FPT (when present) into $out/name
    python3 - "$work" "$out/$1" <<'PY'
import os, struct, sys
work, target = sys.argv[1], sys.argv[2]
def read(name):
    path = os.path.join(work, name)
    return open(path, 'rb').read() if os.path.exists(path) else b''
table, index, memo = read('T.DBF'), read('T.CDX'), read('T.FPT')
open(target, 'wb').write(struct.pack('<HH', len(table), len(index)) + table + index + memo)
PY
    rm -f "$work"/T.*
}

# Records: code, name, date, value, memo.
fill() {
    local count=$1 width=$2 i
    for ((i = 1; i <= count; i++)); do
        "$dados" incluir "$work/T.DBF" "CODIGO=$(printf '%06d' $(((i * 7919) % 1000)))" \
            "NOME=$(printf "%-${width}.${width}s" "Nome $((i % 13)) de ${i}")" \
            "DATA=$((2000 + i % 20))0$((1 + i % 9))1$((i % 9))" "VALOR=$((i * 37 % 200 - 100)).5" \
            "TEXTO=memo $i $(printf 'x%.0s' $(seq 1 $((i % 90))))" > /dev/null
    done
}

tags() {
    "$dados" indexar "$work/T.DBF" T001 CODIGO
    "$dados" indexar "$work/T.DBF" T002 NOME --descendente
    "$dados" indexar "$work/T.DBF" T003 "Day(DATA)"
    "$dados" indexar "$work/T.DBF" T004 VALOR
    "$dados" indexar "$work/T.DBF" T005 "CODIGO+DTOS(DATA)"
    "$dados" indexar "$work/T.DBF" T006 DATA --descendente
}

for sizes in "5 20" "25 10" "60 40"; do
    set -- $sizes
    "$dados" criar-tabela "$work/T.DBF" CODIGO:C:6 NOME:C:$2 DATA:D:8 VALOR:N:8:2 TEXTO:M:10
    fill "$1" "$2"
    "$dados" excluir "$work/T.DBF" 2 > /dev/null
    tags
    pack "tags-$1"
done

"$dados" criar-tabela "$work/T.DBF" CODIGO:C:6 NOME:C:20 DATA:D:8 VALOR:N:8:2 TEXTO:M:10
fill 8 20
pack "no-index"

"$dados" criar-tabela "$work/T.DBF" CODIGO:C:6 NOME:C:20
"$dados" indexar "$work/T.DBF" T001 CODIGO
pack "empty"
