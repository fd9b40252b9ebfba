#!/usr/bin/env bash
# Builds the catalogue readers' fuzz target with clang++ (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) from the sources it needs, and runs it for the given number of
# seconds, seeded from the real server answers of tests/veri/xtream and the odd lists of
# tests/veri. Exits non-zero when the build fails, the answers are missing or the fuzzer finds a
# fault.
# Usage: esleme_fuzz.sh <repository top folder> <seconds> <corpus folder>
set -uo pipefail

kullanim="usage: esleme_fuzz.sh <repository top folder> <seconds> <corpus folder>"
ust="${1:?$kullanim}"
sure="${2:?$kullanim}"
korpus="${3:?$kullanim}"
ust="$(cd "$ust" && pwd)" || { echo "FAIL: no such folder: $1"; exit 1; }
[[ "$sure" =~ ^[0-9]+$ ]] || { echo "FAIL: seconds must be a whole number: $sure"; exit 1; }
[ -d "$korpus" ] || { echo "FAIL: no such folder: $korpus"; exit 1; }

for arac in clang++ pkg-config python3; do
  command -v "$arac" >/dev/null || { echo "FAIL: $arac not found (run scripts/kur.sh)"; exit 1; }
done
qt_bayraklari="$(pkg-config --cflags --libs Qt6Core)" || { echo "FAIL: pkg-config knows no Qt6Core"; exit 1; }
simdjson_bayraklari="$(pkg-config --cflags --libs simdjson 2>/dev/null)" || simdjson_bayraklari="-lsimdjson"

gecici="$(mktemp -d)"
trap 'rm -rf "$gecici"' EXIT

# A piece of 24 bytes: the fast reader cuts these small lists into many pieces.
# shellcheck disable=SC2086  # the flags are lists of words
if ! clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fPIC \
     -DESLEME_PARCA_BOYU=24 -I"$ust/lib" -I"$ust/lib/cekirdek" \
     "$ust/tests/fuzz/esleme_fuzz.cpp" "$ust/lib/cekirdek/xtream/esleme.cpp" "$ust/lib/cekirdek/temel/json.cpp" \
     $qt_bayraklari $simdjson_bayraklari -o "$gecici/esleme_fuzz" 2>"$gecici/derleme.txt"; then
  cat "$gecici/derleme.txt"
  echo "FAIL: the fuzz target does not build"
  exit 1
fi

# Seeds: the first byte picks the list ('0' categories, '1' channels, '2' films, '3' series,
# '4' newest films, '5' newest series). Each answer of the corpus is offered to the lists it
# answers: whole when it is small, and as short arrays of a few of its elements, their bytes as
# the server sent them (big answers would slow every run down and be cut at -max_len).
mkdir -p "$gecici/derlem" "$gecici/bulgular"
if ! python3 - "$korpus" "$ust/tests/veri" "$gecici/derlem" <<'PY'; then
import json, os, sys

korpus, veri, hedef = sys.argv[1:4]
en_buyuk = 4000
turler = {
    "get_live_categories": "0", "get_vod_categories": "0", "get_series_categories": "0",
    "get_live_streams": "1", "get_vod_streams": "24", "get_series": "35",
}
sayac = 0

def yaz(tur, govde):
    global sayac
    sayac += 1
    with open(os.path.join(hedef, "tohum%d" % sayac), "wb") as f:
        f.write(tur.encode() + govde)

def ogeler(metin):
    """The top-level array's elements as (start, end) positions in the text; [] for other answers."""
    cozucu = json.JSONDecoder()
    i = len(metin) - len(metin.lstrip())
    if not metin.startswith("[", i):
        return []
    yerler, i = [], i + 1
    while True:
        while i < len(metin) and metin[i] in " \t\r\n,":
            i += 1
        if i >= len(metin) or metin[i] == "]":
            return yerler
        _, son = cozucu.raw_decode(metin, i)
        yerler.append((i, son))
        i = son

dosyalar = [(os.path.join(korpus, ad), ad.split("__")[0]) for ad in sorted(os.listdir(korpus)) if ad.endswith(".json")]
dosyalar += [(os.path.join(veri, ad), "get_vod_streams" if "afis" in ad else "get_live_streams")
             for ad in sorted(os.listdir(veri)) if ad.endswith(".json")]
if not dosyalar:
    sys.exit("no answers in " + korpus)
for sira, (yol, eylem) in enumerate(dosyalar):
    ham = open(yol, "rb").read()
    tur_listesi = turler.get(eylem, "012345"[sira % 6])
    if len(ham) <= en_buyuk:
        for tur in tur_listesi:
            yaz(tur, ham)
    metin = ham.decode("utf-8")
    yerler = ogeler(metin)
    for k in range(min(12, len(yerler))):
        bas = k * len(yerler) // min(12, len(yerler))
        secilen = yerler[bas:bas + 1 + k % 3]
        parca = ("[" + ",\n".join(metin[b:s] for b, s in secilen) + "]").encode()
        if len(parca) <= en_buyuk:
            yaz(tur_listesi[k % len(tur_listesi)], parca)
print("esleme_fuzz: %d seeds from %d answers" % (sayac, len(dosyalar)))
PY
  echo "FAIL: the seeds could not be made from $korpus"
  exit 1
fi
cat >"$gecici/sozluk" <<'EOF'
"["
"]"
"{"
"}"
","
":"
"\""
"\\"
"\\\""
"\\\\"
"\\/"
"\\n"
"\\t"
"\\u0000"
"\\u0041"
"\\u00e7"
"\\ud83d\\ude00"
"\\ud800"
"\\udc00"
"true"
"false"
"null"
"-0"
"0.5"
"1e5"
"1E-5"
"-1"
"9223372036854775807"
"9223372036854775808"
"18446744073709551616"
"123456789012345678"
"1234567890123456789"
"1.0"
"7.45"
" "
"\x09"
"\x0a"
"\xc2\xa0"
"\xef\xbb\xbf"
"\xff"
"\"stream_id\":"
"\"series_id\":"
"\"name\":"
"\"stream_icon\":"
"\"cover\":"
"\"category_id\":"
"\"category_name\":"
"\"epg_channel_id\":"
"\"stream_type\":"
"\"radio_streams\""
"\"live\""
"\"rating\":"
"\"added\":"
"\"last_modified\":"
"\"container_extension\":"
"\"tv_archive\":"
"\"tv_archive_duration\":"
EOF

echo "esleme_fuzz: running for $sure s"
(cd "$gecici/bulgular" && "$gecici/esleme_fuzz" -max_total_time="$sure" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
   -dict="$gecici/sozluk" -artifact_prefix="$gecici/bulgular/" -print_final_stats=1 "$gecici/derlem") \
   >"$gecici/calisma.txt" 2>&1
kod=$?
grep -E '^note:' "$gecici/calisma.txt" | sort -u | head -n 4
grep -E '^stat::(number_of_executed_units|average_exec_per_sec)|^Done [0-9]+ runs' "$gecici/calisma.txt" | tail -n 3

. "$(dirname "$0")/ortak.sh"
sonucu_bildir esleme_fuzz "$kod" 80
