#!/usr/bin/env bash
# End-to-end: arranging live TV in the real program against the demo provider, kept over
# restarts. F3 adds a favourite that F1 shows after a restart; Delete removes a channel from its
# category and the category menu restores it; move mode (T, Down, Down, Enter) leaves a channel
# two rows lower, also after a restart; G opens the guide panel with the provider's programmes and
# Esc closes it.
# Usage: canli_duzen.sh <PelinorTV> <pelinor-demo> <media folder>, on a display with a window manager.
set -uo pipefail

. "$(dirname "$0")/ortak.sh"
. "$(dirname "$0")/saglayici.sh"

esittir() { [ "$(duzen "$1")" = "$2" ]; }
canli_sayisi_fazla() { [ "$(canli_istekleri | wc -l)" -gt "$1" ]; }

# baslat_ve_canliya_gir: starts the program, waits for the home screen, Enter on "Kanallar", and
# waits for the live stream it starts.
baslat_ve_canliya_gir() {
  local katalog canli
  katalog=$(istek_sayisi get_live_streams)
  canli=$(canli_istekleri | wc -l)
  program_baslat
  # The home screen follows the catalogue (its posters may come from the disk cache now).
  bekle 40 eval '[ "$(istek_sayisi get_live_streams)" -gt "$katalog" ]' || vazgec "the catalogue was not loaded"
  sleep 3
  tus Return
  bekle 15 canli_sayisi_fazla "$canli" || vazgec "Enter on \"Kanallar\" played nothing"
  sleep 1
}

demo_baslat

# ---- first run: F3 on the first channel, then another channel plays
baslat_ve_canliya_gir
son_canli_mi 1001 || basarisiz "the first run started on channel $(son_canli), expected 1001"
tus F3
if bekle 5 esittir 'd.get("fav")' "['1001']"; then
  ok "F3 stored channel 1001 among the favourites"
else
  basarisiz "favourites stored after F3: $(duzen 'd.get("fav")')"
fi
tus Next
bekle 10 son_canli_mi 1002 || basarisiz "Page Down played $(son_canli), expected 1002"
kapat
esittir 'd.get("fav")' "['1001']" || basarisiz "favourites after exit: $(duzen 'd.get("fav")')"

# ---- second run: opens on 1002; F1 lists the favourite
baslat_ve_canliya_gir
son_canli_mi 1002 || basarisiz "the second run started on channel $(son_canli), expected 1002"
tus F1
tus Return
if bekle 10 son_canli_mi 1001; then
  ok "after a restart, F1 lists the favourite: Enter on its first row played 1001"
else
  basarisiz "F1 then Enter played $(son_canli), expected the favourite 1001"
fi
# R goes back to 1002 in its own category ("1").
tus r
bekle 10 son_canli_mi 1002 || basarisiz "R played $(son_canli), expected 1002"
tus Delete
if bekle 5 esittir 'd.get("gizli")' "{'1': ['1002']}"; then
  ok "Delete removed channel 1002 from category 1"
else
  basarisiz "removed channels after Delete: $(duzen 'd.get("gizli")')"
fi
# The category menu: "Kategoriyi gizle", then "Silinen kanalları geri getir (1)".
tus Left
tus Menu
sleep 0.5
ekran_kaydet menu
tus Down
tus Return
if bekle 5 esittir 'd.get("gizli", {})' "{}"; then
  ok "the category menu restored the removed channel"
else
  basarisiz "removed channels after the category menu: $(duzen 'd.get("gizli")')"
fi
# Move mode on 1002 (second row of category 1): two rows down.
tus Right
tus t
tus Down
tus Down
ekran_kaydet tasima
tus Return
beklenen="['1001', '1004', '1007', '1002']"
if bekle 5 esittir 'd.get("sira", {}).get("1", [])[:4]' "$beklenen"; then
  ok "T, Down, Down, Enter stored channel 1002 two rows lower"
else
  basarisiz "stored order of category 1: $(duzen 'd.get("sira")')"
fi

# ---- the guide panel: G loads the provider's programmes; Esc closes the panel, not the screen
tus g
akis_yuklendi() { grep -q 'canlı: yayın akışı (1002, [1-9][0-9]* program' "$gecici/program.log"; }
if bekle 10 akis_yuklendi; then
  ok "G opened the guide panel with the provider's programmes ($(grep -o 'canlı: yayın akışı (1002[^)]*)' "$gecici/program.log" | tail -n 1))"
else
  basarisiz "the guide panel loaded no programmes: $(grep 'yayın akışı' "$gecici/program.log" | tail -n 2)"
fi
sleep 1
ekran_kaydet akis
tus Escape
sleep 0.5
ekran_kaydet akissiz
canli=$(canli_istekleri | wc -l)
tus Next
if bekle 10 canli_sayisi_fazla "$canli"; then
  ok "Esc closed the guide panel and left the live screen open (Page Down still zaps)"
else
  basarisiz "after Esc in the guide panel, Page Down played nothing"
fi
kapat

# ---- third run: the order is still there; row 4 of category 1 is channel 1002
esittir 'd.get("sira", {}).get("1", [])[:4]' "$beklenen" || basarisiz "stored order after exit: $(duzen 'd.get("sira")')"
baslat_ve_canliya_gir
tus 4
if bekle 10 son_canli_mi 1002; then
  ok "after a restart, row 4 of category 1 is channel 1002"
else
  basarisiz "typing 4 played $(son_canli), expected 1002"
fi
esittir 'd.get("fav")' "['1001']" || basarisiz "favourites after the third start: $(duzen 'd.get("fav")')"
kapat

ekranlari_sakla
[ "$hatalar" -eq 0 ] || { echo "$hatalar check(s) failed"; exit 1; }
echo "all checks passed"
