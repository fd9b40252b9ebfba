#!/usr/bin/env bash
# End-to-end: the series detail screen in the real program against the demo provider. A click on
# the first card of the home screen's series row opens it; it asks for the series' details, and
# Enter on its main button "▶  İzle: S1 B1" (which has the focus) writes "S1 B1" into the
# continue-watching list of the preference file and opens the player. Esc
# comes back; the arrows lead from the main button over the season tab to the second episode,
# which Enter plays (S1 B2). With the provider failing every details request, "Bölümler
# yüklenemedi" shows and "Tekrar dene" (Tab, Enter) asks again.
# Usage: detay.sh <PelinorTV> <pelinor-demo> <media folder>, on a display with a window manager.
set -uo pipefail

. "$(dirname "$0")/ortak.sh"
. "$(dirname "$0")/saglayici.sh"

tus_bekleme=0.7
esittir() { [ "$(izleme "$1")" = "$2" ]; }
dizi_istekleri_fazla() { [ "$(istek_sayisi get_series_info)" -gt "$1" ]; }

# baslat_ve_diziye_gir: starts the program, waits for the home screen, and clicks the first card
# of the series row. At the window's 1280 x 720 the rows sit right of the 260-unit menu: under
# the headings and the empty recent channels line come the film row and then the series row,
# whose first card's middle is near (365, 600).
baslat_ve_diziye_gir() {
  local istekler
  istekler=$(istek_sayisi get_series_info)
  program_baslat
  bekle 40 istek_var /resim/ || vazgec "the home screen's posters were never requested"
  sleep 3
  ekran_kaydet ana
  xdotool windowactivate --sync "$wid" >/dev/null 2>&1
  xdotool mousemove --window "$wid" 365 600 click 1
  bekle 15 dizi_istekleri_fazla "$istekler" || vazgec "a click on the first series card asked for no series details"
  sleep 2
  ekran_kaydet "${1:-detay}"
}

# ---- the series opens, Enter plays S1 B1 and writes it into the continue-watching list
demo_baslat
baslat_ve_diziye_gir
ok "a click on the first series card opened the series details"
if farkli ana detay; then
  ok "the detail screen is drawn over the home screen"
else
  basarisiz "the screen did not change when the series card was clicked"
fi
tus Return
if bekle 5 esittir '(d["devam"][0]["tur"], d["devam"][0]["etiket"])' "('dizi', 'S1 B1')"; then
  ok "Enter on \"▶  İzle: S1 B1\" wrote S1 B1 into the continue-watching list"
else
  basarisiz "continue-watching list after Enter: $(izleme 'd.get("devam")')"
fi
farkli_olunca detay oynatici || basarisiz "Enter on the main button opened no player screen"
tus Escape
farkli_olunca oynatici geri || basarisiz "Esc did not close the player screen"
# The arrows reach the episodes: Down to the season tab, Down to episode 1, Down to episode 2.
tus Down
tus Down
tus Down
tus Return
if bekle 5 esittir 'd["devam"][0]["etiket"]' "S1 B2"; then
  ok "Down, Down, Down and Enter played episode 2 (S1 B2 in the continue-watching list)"
else
  basarisiz "continue-watching list after the arrows and Enter: $(izleme 'd.get("devam")')"
fi
tus Escape
kapat

# ---- a provider failing every details request: the error, and "Tekrar dene" asks again
kill "$demo" 2>/dev/null
wait "$demo" 2>/dev/null
demo=""
: >"$kayit"
demo_baslat --hata-eylemi get_series_info --durum 500
baslat_ve_diziye_gir hata
n=$(istek_sayisi get_series_info)
[ "$n" -eq 1 ] || basarisiz "$n details requests when the screen opened, expected 1"
# The same page as before, with the error text in place of the button and the episodes.
if farkli detay hata; then
  ok "the failed details show another page than the loaded ones"
else
  basarisiz "the page looks the same with failed details as with loaded ones"
fi
tus Tab
tus Return
if bekle 10 dizi_istekleri_fazla 1; then
  ok "\"Tekrar dene\" asked for the series details again ($(istek_sayisi get_series_info) requests)"
else
  basarisiz "Tab and Enter on \"Tekrar dene\" asked nothing ($(istek_sayisi get_series_info) requests)"
fi
kapat

ekranlari_sakla
[ "$hatalar" -eq 0 ] || { echo "$hatalar check(s) failed"; exit 1; }
echo "all checks passed"
