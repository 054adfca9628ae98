#!/usr/bin/env bash
# A raw page and a graphic page reach real print queues: a private CUPS
# server in a temporary folder, with raw queues whose device is a file (a
# small backend appends each job to it). With a receipt sample and its golden
# text, two copies of a quote receipt go through a raw queue too. Exits 77
# (skipped), saying why, only where the server cannot start.
#
#     cups_queue_test.sh PATH-OF-cups_print_sample [PATH-OF-cups_receipt_sample GOLDEN]
set -euo pipefail
sample=$1
receipt_sample=${2:-}
golden=${3:-}

skip() { echo "SKIPPED: $*"; exit 77; }
command -v cupsd >/dev/null || skip "cupsd is not installed (package cups-daemon)"
command -v lpadmin >/dev/null || skip "lpadmin is not installed (package cups-client)"
[ "$(id -u)" -eq 0 ] || skip "a private cupsd needs root to run its jobs as user lp"

dir=$(mktemp -d)
chmod 755 "$dir"
cupsd_pid=""
cleanup() {
    [ -n "$cupsd_pid" ] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT

mkdir -p "$dir"/{spool,cache,state,log,run,tmp,bin/backend,work}
ln -s /usr/lib/cups/daemon "$dir/bin/daemon"
ln -s /usr/lib/cups/filter "$dir/bin/filter"
cat >"$dir/cupsd.conf" <<CONF
Listen $dir/run/cups.sock
LogLevel info
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
ServerBin $dir/bin
DataDir /usr/share/cups
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Printcap $dir/printcap
User lp
Group lp
SystemGroup root
CONF
cat >"$dir/bin/backend/capture" <<'BACKEND'
#!/bin/sh
# capture:FILE appends each job's bytes to FILE.
[ $# -eq 0 ] && { echo 'direct capture "Unknown" "Capture"'; exit 0; }
out=${DEVICE_URI#capture:}
if [ -n "${6:-}" ]; then cat "$6" >>"$out"; else cat >>"$out"; fi
BACKEND
chmod 700 "$dir/bin/backend/capture"

cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" &
cupsd_pid=$!
export CUPS_SERVER=$dir/run/cups.sock
for _ in $(seq 50); do
    [ -S "$CUPS_SERVER" ] && break
    kill -0 "$cupsd_pid" 2>/dev/null || break
    sleep 0.2
done
if [ ! -S "$CUPS_SERVER" ]; then
    reason=$(tail -n 3 "$dir/log/error_log" 2>/dev/null || true)
    cupsd_pid=""
    skip "cupsd could not start: ${reason:-no log}"
fi

lpadmin -p Balcao -E -v "capture:$dir/raw.out" 2>/dev/null
lpadmin -p Grafica -E -v "capture:$dir/graphic.out" 2>/dev/null
printf '[PORTAS]\nLPT1=Balcao\n' >"$dir/work/config.ini"

QT_QPA_PLATFORM=offscreen "$sample" "$dir/work" Grafica
if [ -n "$receipt_sample" ]; then
    lpadmin -p Recibos -E -v "capture:$dir/receipt.out" 2>/dev/null
    QT_QPA_PLATFORM=offscreen "$receipt_sample" Recibos
fi

for _ in $(seq 100); do
    [ -z "$(lpstat -o 2>/dev/null)" ] && [ -s "$dir/raw.out" ] && [ -s "$dir/graphic.out" ] &&
        { [ -z "$receipt_sample" ] || [ -s "$dir/receipt.out" ]; } && break
    sleep 0.2
done

failures=0
expected=$(printf 'P\240gina crua\r\n\017condensada\022\014' | od -An -tx1)
actual=$(od -An -tx1 "$dir/raw.out" 2>/dev/null || true)
if [ "$expected" = "$actual" ]; then
    echo "raw page: arrived byte for byte"
else
    echo "raw page: expected$expected"
    echo "          received$actual"
    failures=$((failures + 1))
fi
if head -c 5 "$dir/graphic.out" 2>/dev/null | grep -q '%PDF-' &&
   pdftotext "$dir/graphic.out" - | grep -q 'Página gráfica de teste'; then
    echo "graphic page: arrived with its text"
else
    echo "graphic page: missing or without its text"
    failures=$((failures + 1))
fi
if [ -n "$receipt_sample" ]; then
    # The golden text was made on 17/03/2008; each copy is a job of its own.
    today=$(date +%d/%m/%Y)
    LC_ALL=C sed "s#$today#17/03/2008#g" "$dir/receipt.out" >"$dir/receipt.dated" 2>/dev/null || true
    cat "$golden" "$golden" >"$dir/receipt.expected"
    if cmp -s "$dir/receipt.expected" "$dir/receipt.dated"; then
        echo "receipt: two copies arrived byte for byte"
    else
        echo "receipt: the queue received other bytes than the golden text twice"
        cmp "$dir/receipt.expected" "$dir/receipt.dated" || true
        failures=$((failures + 1))
    fi
fi
[ "$failures" -eq 0 ] || { tail -n 20 "$dir/log/error_log"; exit 1; }
