#!/usr/bin/env bash
# Builds the address-masking fuzz target with clang++ (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) from the two sources it needs, and runs it for the given number of
# seconds on a small seed corpus. Exits non-zero when the build fails or the fuzzer finds a crash.
# Usage: gizle_fuzz.sh <repository top folder> <seconds>
set -uo pipefail

ust="${1:?usage: gizle_fuzz.sh <repository top folder> <seconds>}"
sure="${2:?usage: gizle_fuzz.sh <repository top folder> <seconds>}"
ust="$(cd "$ust" && pwd)" || { echo "FAIL: no such folder: $1"; exit 1; }
[[ "$sure" =~ ^[0-9]+$ ]] || { echo "FAIL: seconds must be a whole number: $sure"; exit 1; }

for arac in clang++ pkg-config iconv; do
  command -v "$arac" >/dev/null || { echo "FAIL: $arac not found (run scripts/kur.sh)"; exit 1; }
done
qt_bayraklari="$(pkg-config --cflags --libs Qt6Core)" || { echo "FAIL: pkg-config knows no Qt6Core"; exit 1; }

gecici="$(mktemp -d)"
trap 'rm -rf "$gecici"' EXIT

# shellcheck disable=SC2086  # the Qt flags are a list of words
if ! clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fPIC \
     -I"$ust/lib" -I"$ust/lib/cekirdek" \
     "$ust/tests/fuzz/gizle_fuzz.cpp" "$ust/lib/cekirdek/temel/gizle.cpp" "$ust/lib/cekirdek/temel/ecma.cpp" \
     $qt_bayraklari -o "$gecici/gizle_fuzz" 2>"$gecici/derleme.txt"; then
  cat "$gecici/derleme.txt"
  echo "FAIL: the fuzz target does not build"
  exit 1
fi

# Seeds. The first byte picks the reading: odd ('U') UTF-8, even ('T') UTF-16 little-endian.
mkdir -p "$gecici/derlem" "$gecici/bulgular"
tohum=0
utf8() { tohum=$((tohum + 1)); printf 'U%s' "$1" >"$gecici/derlem/tohum$tohum"; }
utf16() {
  tohum=$((tohum + 1))
  { printf 'T'; printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE; } >"$gecici/derlem/tohum$tohum"
}
utf8 'Bağlanılamadı: http://ali:gizli@akis.ornekservis.tv:8080/yol/a.php?k=1 (zaman aşımı)'
utf8 'Sunucu 10.1.2.3:8080 ve 192.168.100.200/yol yanıt vermiyor'
utf8 'setup.exe, logo.png, ornek.com/resim/kapak.jpg, video.mp4, Player.Open, SUNUCU.COM'
utf8 'Zaten gizli: aki***********is.tv, 1*******, orn***k.com'
utf8 '"https://cdn-1.ornek.net/x" <ftp://a.b.tv> (svn+ssh://ali@depo.ornek.org:22/y)'
utf16 'İptv.com ıptv.com poſt.com linK.tv http://ornek.com/a sonra'
printf 'T\x00\xd8o\x00.\x00c\x00o\x00m\x00\x00\xdc' >"$gecici/derlem/vekil"
cat >"$gecici/sozluk" <<'EOF'
"://"
"http"
".com"
".tv"
"@"
":8080"
"/"
"?"
"#"
"*"
"***"
".png"
".exe"
"\xc2\xa0"
"\xef\xbb\xbf"
EOF

echo "gizle_fuzz: running for $sure s"
(cd "$gecici/bulgular" && "$gecici/gizle_fuzz" -max_total_time="$sure" -max_len=512 -timeout=10 \
   -dict="$gecici/sozluk" -artifact_prefix="$gecici/bulgular/" -print_final_stats=1 "$gecici/derlem") \
   >"$gecici/calisma.txt" 2>&1
kod=$?
grep -E '^note:|^  [^ ]' "$gecici/calisma.txt" | head -n 8
grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$gecici/calisma.txt" | tail -n 2

. "$(dirname "$0")/ortak.sh"
sonucu_bildir gizle_fuzz "$kod" 40
