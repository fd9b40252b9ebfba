#!/usr/bin/env bash
# End-to-end: the player with a season's episodes (20 s each) in the real program against the
# demo provider. A click on the first card of the home screen's series row opens the series;
# Enter plays S1 B1.
# - B1 plays to its end: B2 is asked for with no key, B1 is stored as watched, the continue
#   entry says "S1 B2"; N moves on to B3.
# - With the provider cutting B1 at 10 s: it is opened again there once, then the error overlay
#   stands; B2 is never asked for and about 10 s is stored; Enter on the overlay asks again.
#   With B2 answering 404 (N), the overlay comes about 4 s later.
# Usage: oynatici_dizi.sh <PelinorTV> <pelinor-demo> <media folder>, on a display with a window
# manager.
set -uo pipefail

. "$(dirname "$0")/ortak.sh"
. "$(dirname "$0")/saglayici.sh"

tus_bekleme=0.6
# bolumler: the episode ids asked for, in order of their first request.
bolumler() {
  python3 - "$kayit" "$hesap_yolu" <<'PY'
import json, re, sys
gorulen = []
for s in open(sys.argv[1], encoding="utf-8"):
    try:
        o = json.loads(s)
    except ValueError:
        continue
    m = re.fullmatch(r"/series/" + re.escape(sys.argv[2]) + r"/([0-9]+)\.[a-z0-9]+", o.get("hedef", ""))
    if m and m.group(1) not in gorulen:
        gorulen.append(m.group(1))
print(" ".join(gorulen))
PY
}
bolum_sayisi() { local b; read -r -a b <<<"$(bolumler)"; echo "${#b[@]}"; }
en_az_bolum() { [ "$(bolum_sayisi)" -ge "$1" ]; }
bolum_istekleri() { istek_sayisi "/$1."; }
istek_fazla() { [ "$(bolum_istekleri "$1")" -gt "$2" ]; }
# acilis_sayisi_en_az N: the first episode was asked for from its start (an open) N times.
acilis_sayisi_en_az() {
  [ "$(python3 - "$kayit" "$b1" <<'PY'
import json, sys
n = 0
for s in open(sys.argv[1], encoding="utf-8"):
    try:
        o = json.loads(s)
    except ValueError:
        continue
    if "/%s." % sys.argv[2] in o.get("hedef", "") and o.get("basliklar", {}).get("Range") in (None, "bytes=0-"):
        n += 1
print(n)
PY
)" -ge "$1" ]
}
# sustu: no request for the first episode for 8 s.
sustu() {
  local n
  n=$(bolum_istekleri "$b1")
  sleep 8
  [ "$(bolum_istekleri "$b1")" -eq "$n" ]
}
konum() { izleme "(d.get('konum') or {}).get('b$1', [''])[0]"; }
esittir() { [ "$(izleme "$1")" = "$2" ]; }

# diziyi_oynat: starts the program, clicks the first series card (at the window's 1280 x 760 its
# middle is near (365, 600)) and plays the first episode with Enter.
diziyi_oynat() {
  program_baslat
  bekle 40 istek_var /resim/ || vazgec "the home screen's posters were never requested"
  sleep 3
  xdotool windowactivate --sync "$wid" >/dev/null 2>&1
  xdotool mousemove --window "$wid" 365 600 click 1
  bekle 15 istek_var get_series_info || vazgec "a click on the first series card asked for no series details"
  sleep 2
  tus Return
  bekle 10 en_az_bolum 1 || vazgec "Enter on \"İzle\" asked for no episode"
  read -r b1 _ <<<"$(bolumler)"
}
oldur() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
}

# ---- B1 to its end, B2 on its own, N to B3
demo_baslat
diziyi_oynat
ok "Enter played episode $b1 (S1 B1)"
if bekle 35 en_az_bolum 2; then
  read -r _ b2 _ <<<"$(bolumler)"
  ok "at the end of S1 B1 the next episode ($b2) was asked for with no key"
else
  vazgec "no second episode was asked for within 35 s of S1 B1"
fi
[ "$(konum "$b1")" = "-1" ] && ok "S1 B1 is stored as watched to the end" ||
  basarisiz "S1 B1 stored as \"$(konum "$b1")\", expected -1 (watched)"
if bekle 5 esittir 'd["devam"][0]["etiket"]' "S1 B2"; then
  ok "the continue entry says S1 B2"
else
  basarisiz "continue entry after the end of S1 B1: $(izleme 'd.get("devam")')"
fi
sleep 2
tus n
if bekle 10 en_az_bolum 3; then
  ok "N moved on to the third episode ($(bolumler))"
else
  basarisiz "N asked for no third episode ($(bolumler))"
fi
oldur

# ---- B1 cut at 10 s, B2 missing
kill "$demo" 2>/dev/null
wait "$demo" 2>/dev/null
demo=""
: >"$kayit"
demo_baslat --yayin-arizasi "$b1:kes:10" --yayin-arizasi "$b2:404"
# The watch history goes, so that the series starts at S1 B1 again.
python3 - "$XDG_CONFIG_HOME/pelinor-tv/tercihler.json" <<'PY'
import json, sys
yol = sys.argv[1]
d = json.load(open(yol, encoding="utf-8"))
d.pop("izleme", None)
json.dump(d, open(yol, "w", encoding="utf-8"))
PY
diziyi_oynat
# FFmpeg asks for the rest of a cut file a few times, over some seconds, before it gives up; the
# screen then opens the episode once more, which fails the same way.
bekle 60 acilis_sayisi_en_az 2 || basarisiz "the cut episode was not opened again"
bekle 60 sustu || basarisiz "the cut episode is still being asked for without a key"
ok "the cut episode was opened again and then left alone ($(bolum_istekleri "$b1") requests)"
[ "$(bolum_sayisi)" -eq 1 ] && ok "no next episode was asked for after the cut" ||
  basarisiz "episodes asked for after a cut: $(bolumler)"
k=$(konum "$b1")
if [ -n "$k" ] && [ "$k" -ge 7 ] && [ "$k" -le 12 ]; then
  ok "about 10 s stored for the cut episode ($k s)"
else
  basarisiz "stored for the cut episode: \"$k\", expected about 10"
fi
ekran_kaydet kesik
n=$(bolum_istekleri "$b1")
tus Return
if bekle 5 istek_fazla "$b1" "$n"; then
  ok "Enter on \"Tekrar dene\" asked for the episode again"
else
  basarisiz "Enter on the overlay asked for nothing"
fi
sleep 2
tus n
bekle 5 istek_var "/$b2." || basarisiz "N asked for no second episode"
sleep 1.5
ekran_kaydet yok_once
sleep 5
ekran_kaydet yok_sonra
farkli yok_once yok_sonra && ok "a missing episode shows the overlay a few seconds later" ||
  basarisiz "nothing changed on the screen within 6 s of a missing episode"
oldur

ekranlari_sakla
[ "$hatalar" -eq 0 ] || { echo "$hatalar check(s) failed"; exit 1; }
echo "all checks passed"
