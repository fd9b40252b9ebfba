#!/usr/bin/env bash
# End-to-end: the radio screen of the real program against the demo provider, its sound going to a
# private PulseAudio server with a null sink (ses.sh): Xvfb has no sound device, and libmpv ends a
# sound-only stream with nowhere to play as "nothing to play".
# - Home, Down x4, Enter opens the radio screen and plays nothing; Enter plays the first station
#   (".ts", the stream user agent): a stream of the program on the sound server, sound on its
#   monitor, "sonRadyo" stored. Page Up plays the last station; "+" twice stores the volume 90.0.
#   Space takes the stream off the sound server and nothing is asked for in 20 s; Space again asks
#   once. Page Down twice reaches a station whose connection the provider cuts every 7 s: the sound
#   goes on across the cuts. After a restart, Enter plays the last station.
# - Meanwhile a second program with its own preferences plays a station that answers 404: it asks
#   again about 4, 5, 7, 11, 18 and 18 s apart (the 3 s grace check, then pauses of 1, 2, 4, 8, 15
#   and 15 s), and Esc ends that.
# Usage: radyo.sh <PelinorTV> <pelinor-demo> <media folder>, on a display with a window manager.
set -u

. "$(dirname "$0")/ortak.sh"
. "$(dirname "$0")/saglayici.sh"
. "$(dirname "$0")/ses.sh"

# The demo's small catalogue lists these radio stations, in this order, in one category.
ILK=1080    # the first
KES=1083    # the second: its connection is cut after 8 s of sound
YOK=1085    # the third: answers 404
SON=1095    # the last
AJAN="Pelinor.Win.$surum"

# The first program's requests: every station but the one the second program plays.
istekler_a() { akis_istekleri | awk -v yok="$YOK" '$1 != yok'; }
istek_sayisi_a() { istekler_a | wc -l; }
istek_sayisi_a_fazla() { [ "$(istek_sayisi_a)" -gt "$1" ]; }
son_istek_a() { istekler_a | tail -n 1; }
son_istasyon_mu() { [ "$(son_istek_a | cut -d' ' -f1)" = "$1" ]; }
istasyon_sayisi() { akis_istekleri | awk -v id="$1" '$1 == id' | wc -l; }
istasyon_sayisi_en_az() { [ "$(istasyon_sayisi "$1")" -ge "$2" ]; }
simdi() { date +%s.%N; }
ayar() { tercih ayar "$1"; }
esittir() { [ "$(ayar "$1")" = "$2" ]; }

# ana_ekran COUNT [N]: waits for the home screens of the N programs just started (1 unless
# given): N more catalogue requests than COUNT.
katalog_geldi() { [ "$(istek_sayisi get_live_streams)" -ge $((katalog + yeni)) ]; }
ana_ekran() {
  katalog=$1
  yeni=${2:-1}
  bekle 40 katalog_geldi || vazgec "the catalogue was not loaded"
  # The home screen follows the catalogue.
  sleep 3
}

# radyoya_gir: Down x4 and Enter on the home screen ("Radyo").
radyoya_gir() {
  tus Down Down Down Down
  tus Return
  sleep 1
}

ses_baslat
demo_baslat --yayin-arizasi "$KES:kes:8" --yayin-arizasi "$YOK:404"

# The stations are where this script expects them.
radyolar=$(python3 - "$taban" <<'PY'
import json, sys, urllib.parse, urllib.request
q = urllib.parse.urlencode({"username": "ali veli@ev", "password": "p/ss#1?", "action": "get_live_streams"})
liste = json.load(urllib.request.urlopen(sys.argv[1] + "/player_api.php?" + q, timeout=10))
print(" ".join(str(k["stream_id"]) for k in liste if k.get("stream_type") == "radio_streams"))
PY
)
read -r -a sira <<<"$radyolar"
[ "${sira[0]:-}" = "$ILK" ] && [ "${sira[1]:-}" = "$KES" ] && [ "${sira[2]:-}" = "$YOK" ] && [ "${sira[-1]:-}" = "$SON" ] ||
  vazgec "the demo's radio stations are \"$radyolar\", expected $ILK $KES $YOK ... $SON"

# ---- both programs start; the second one, with preferences of its own, plays the station that
# answers 404
mkdir -p "$gecici/b/config/pelinor-tv" "$gecici/b/cache" "$gecici/b/data"
katalog=$(istek_sayisi get_live_streams)
XDG_CONFIG_HOME="$gecici/b/config" XDG_CACHE_HOME="$gecici/b/cache" XDG_DATA_HOME="$gecici/b/data" \
  ZEFIRA_PANEL="$taban" LANG=tr_TR.UTF-8 "$program" >>"$gecici/program-b.log" 2>&1 &
pid=$!
bekle 20 bulundu
[ -n "$wid" ] || vazgec "no window of the second program within 20 s"
pid_b=$pid
wid_b=$wid
ek_surecler="$pid_b $ek_surecler"
program_baslat
pid_a=$pid
wid_a=$wid
ana_ekran "$katalog" 2

b_sec() { pid=$pid_b; wid=$wid_b; }
a_sec() { pid=$pid_a; wid=$wid_a; }
b_sec
radyoya_gir
tus Down Down
tus Return
bekle 10 istasyon_sayisi_en_az "$YOK" 1 || vazgec "the second program did not ask for station $YOK"
ok "the second program plays station $YOK, which answers 404"

# b_esc: once the second program has asked for station $YOK seven times, Esc there (once), at
# the time $esc. Called between the first program's steps, while it waits.
esc=""
b_esc() {
  [ -z "$esc" ] && [ "$(istasyon_sayisi "$YOK")" -ge 7 ] || return 0
  b_sec
  tus Escape
  esc=$(simdi)
  a_sec
}
b_esc_gitti() { b_esc; [ -n "$esc" ]; }

# ---- the first program: Home, Down x4, Enter opens the radio screen and plays nothing
a_sec
radyoya_gir
ekran_kaydet radyo
if [ "$(istek_sayisi_a)" -eq 0 ]; then
  ok "Home, Down x4, Enter opened the radio screen and asked for no stream"
else
  basarisiz "the radio screen asked for a stream by itself: $(son_istek_a)"
fi

# ---- Enter plays the first station
tus Return
bekle 10 istek_sayisi_a_fazla 0 || vazgec "Enter asked for no stream"
read -r id uzanti _ _ ajan <<<"$(son_istek_a)"
if [ "$id.$uzanti $ajan" = "$ILK.ts $AJAN" ]; then
  ok "Enter asked for the first station's \".ts\" stream with the user agent $AJAN"
else
  basarisiz "Enter asked for \"$id.$uzanti\" with the user agent \"$ajan\", expected $ILK.ts with $AJAN"
fi
if bekle 10 ses_girdisi_var; then
  ok "the program plays into the sound server ($(pactl list sink-inputs | grep -m1 'media.name' | sed 's/^[[:space:]]*//'))"
else
  basarisiz "no stream of the program on the sound server: $(pactl list short sink-inputs)"
fi
duzey=""
sesli() {
  duzey=$(ses_duzeyi 1.5)
  python3 -c 'import sys; sys.exit(0 if float(sys.argv[1]) > 0.005 else 1)' "$duzey"
}
if bekle 10 sesli; then
  ok "sound on the sink's monitor (loudness $duzey)"
else
  basarisiz "silence on the sink's monitor (loudness $duzey)"
fi
if bekle 5 esittir 'd.get("sonRadyo")' "$ILK"; then
  ok "\"sonRadyo\" stored as $ILK"
else
  basarisiz "stored \"sonRadyo\": $(ayar 'd.get("sonRadyo")')"
fi
ekran_kaydet caliyor

# ---- Page Up on the first station plays the last
tus Prior
if bekle 10 son_istasyon_mu "$SON"; then
  ok "Page Up on the first station played the last one ($SON)"
else
  basarisiz "Page Up asked for $(son_istek_a), expected the last station $SON"
fi

# ---- "+" twice: the volume 90.0, stored as a real number
tus plus plus
if bekle 5 esittir 'repr(d.get("radyoSes"))' "90.0"; then
  ok "\"+\" twice stored the volume 90.0"
else
  basarisiz "stored volume after \"+\" twice: $(ayar 'repr(d.get("radyoSes"))')"
fi

# ---- Space: the stream leaves the sound server, nothing is asked for in 20 s; Space asks once
bekle 10 ses_girdisi_var || basarisiz "no stream on the sound server before Space"
tus space
if bekle 5 ses_girdisi_yok; then
  ok "Space took the stream off the sound server"
else
  basarisiz "after Space the program still plays into the sound server"
fi
n=$(istek_sayisi_a)
bas=$SECONDS
while [ $((SECONDS - bas)) -lt 20 ]; do
  b_esc
  sleep 0.5
done
if [ "$(istek_sayisi_a)" -eq "$n" ]; then
  ok "stopped by the user: no request in 20 s"
else
  basarisiz "stopped by the user, yet asked for $(son_istek_a)"
fi
tus space
bekle 10 istek_sayisi_a_fazla "$n" || basarisiz "Space again asked for nothing"
sleep 2
if [ "$(istek_sayisi_a)" -eq $((n + 1)) ] && son_istasyon_mu "$SON"; then
  ok "Space again asked for station $SON once"
else
  basarisiz "Space again: $(($(istek_sayisi_a) - n)) request(s), the last $(son_istek_a)"
fi

# ---- a station cut every 7 s: the sound goes on across the cuts
tus Next Next
bekle 10 son_istasyon_mu "$KES" || basarisiz "Page Down twice asked for $(son_istek_a), expected $KES"
bekle 10 ses_duyuluyor || basarisiz "no sound from station $KES"
read -r sessiz hepsi <<<"$(ses_kesintisiz 16)"
kesinti=$(($(istasyon_sayisi "$KES") - 1))
if [ "$kesinti" -ge 2 ] && [ "$sessiz" -eq 0 ] && [ "$hepsi" -ge 52 ] && ses_girdisi_var; then
  ok "station $KES was cut $kesinti times and sounded on (no silent quarter second in $hepsi)"
else
  basarisiz "station $KES: $kesinti cuts, $sessiz silent quarter seconds of $hepsi"
fi
ekran_kaydet kesilen

# ---- the second program's requests: about 4, 5, 7, 11, 18 and 18 s apart; Esc ends them
bekle 90 b_esc_gitti || basarisiz "station $YOK was asked for $(istasyon_sayisi "$YOK") times only"
aralar=$(akis_istekleri | awk -v id="$YOK" '$1 == id {print $4}' | head -n 7 | python3 -c '
import sys
t = [float(s) for s in sys.stdin.read().split()]
print(" ".join("%.1f" % (b - a) for a, b in zip(t, t[1:])))')
if python3 -c '
import sys
aralar = [float(s) for s in sys.argv[1].split()]
beklenen = [4, 5, 7, 11, 18, 18]
sys.exit(0 if len(aralar) == 6 and all(b - 0.5 <= a <= b + 1.5 for a, b in zip(aralar, beklenen)) else 1)' "$aralar"; then
  ok "station $YOK was asked for again after $aralar s"
else
  basarisiz "station $YOK was asked for again after \"$aralar\" s, expected about 4 5 7 11 18 18"
fi

# ---- a restart: Enter plays the last station
kapat
katalog=$(istek_sayisi get_live_streams)
n=$(istek_sayisi_a)
program_baslat
ana_ekran "$katalog"
radyoya_gir
tus Return
if bekle 10 istek_sayisi_a_fazla "$n" && son_istasyon_mu "$KES"; then
  ok "after a restart, Enter played the last station $KES"
else
  basarisiz "after a restart, Enter asked for \"$(son_istek_a)\", expected the last station $KES"
fi

# ---- Esc ended the second program's cycle: nothing when the next request was due (18 s after the
# last one before Esc), and a while longer
esc=${esc:-0}
son=$(akis_istekleri | awk -v id="$YOK" -v t="$esc" '$1 == id && $4 <= t {s = $4} END {printf "%.3f\n", s}')
# (awk prints a bare number with six significant digits: an epoch time would be off by up to
# an hour and a half)
kalan=$(python3 -c 'import sys; print(min(19.5, max(0.0, float(sys.argv[2]) + 19.5 - float(sys.argv[1]))))' "$(simdi)" "$son")
sleep "$kalan"
sonra=$(akis_istekleri | awk -v id="$YOK" -v t="$esc" '$1 == id && $4 > t' | wc -l)
if [ "$sonra" -eq 0 ]; then
  ok "Esc ended the requests for station $YOK (none 19.5 s after the last one)"
else
  basarisiz "station $YOK was asked for $sonra time(s) after Esc"
fi
kapat
# The second program leaves too: Esc on its home screen, Enter on "Evet".
b_sec
tus Escape
sleep 1
tus Return
bekle 10 bitti_mi || basarisiz "the second program did not exit"

ekranlari_sakla
[ "$hatalar" -eq 0 ] || { echo "$hatalar check(s) failed"; exit 1; }
echo "all checks passed"
