#!/usr/bin/env bash
# End-to-end run of the real program against the demo provider: the device signs in and the home
# screen follows without a click; a message queued at the panel shows and "OKUDUM" (Enter) sends
# its read notice; Esc and Enter on "Evet" close the program with exit code 0 and exactly one
# exit notice. Between the two, live TV: Enter on "Kanallar" plays the first channel with the stream
# user agent, a stream that stalls is reopened, Page Down zaps, two digits play that row, a stream
# that keeps failing is reopened after growing pauses, and Esc
# goes back to the home screen with the channel first among the recently watched. Checked through
# screenshots, the provider's request log and the preference file. The panel hands out the stream
# server's address as sloppy panels write it (scheme in capitals, two slashes after it).
# Usage: giris.sh <PelinorTV> <pelinor-demo> <media folder>, on a display with a window manager.
set -u

. "$(dirname "$0")/ortak.sh"
. "$(dirname "$0")/saglayici.sh"

# ---- the provider, with one message queued for every device
printf '%s\n' '{"id": 7, "baslik": "Duyuru", "metin": "Yarın 02:00-03:00 arası bakım yapılacaktır."}' >"$gecici/mesajlar.jsonl"
demo_baslat --sunucu-adresi 'HTTP://127.0.0.1:{port}//' --mesajlar "$gecici/mesajlar.jsonl" --yayin-arizasi 1001:takil:4 --yayin-arizasi 1004:kes:3

# ---- sign-in and the home screen, without any input
program_baslat

bekle 20 istek_var /api/v1/aktivasyon || vazgec "no sign-in request reached the panel"
ok "sign-in request sent"
bekle 40 istek_var get_live_streams || vazgec "the catalogue was not requested after sign-in"
# Only the home screen asks for posters: their requests mean it is on screen.
bekle 40 istek_var /resim/ || vazgec "the home screen's posters were never requested"
ok "home screen reached without a click (posters requested)"
sleep 1
# The first film's name holds an image tag pointing at the provider: names are plain text, so it is
# never asked for.
if istek_var /resim/etiket/; then
  basarisiz "a film name was rendered as markup: the image in its tag was requested"
else
  ok "names shown as plain text (the image tag in a film name was not requested)"
fi
p=$(parlaklik)
if python3 -c 'import sys; sys.exit(0 if float(sys.argv[1]) > 0.03 else 1)' "$p"; then
  ok "home screen drawn (mean brightness $p)"
else
  basarisiz "home screen looks black (mean brightness $p)"
fi
ekran_kaydet ana

# ---- the queued message: shown at the first poll, confirmed with Enter ("OKUDUM" has the focus)
bekle 30 istek_var /api/v1/mesajlar || vazgec "the panel was never polled for messages"
ok "messages polled"
sleep 2
ekran_kaydet mesaj
if farkli ana mesaj; then
  ok "the message dialog changed the screen"
else
  basarisiz "the screen did not change when the message arrived"
fi
xdotool windowactivate --sync "$wid" >/dev/null 2>&1
xdotool key --clearmodifiers Return
if bekle 10 istek_var /api/v1/mesaj-okundu id=7; then
  ok "Enter on \"OKUDUM\" sent the read notice for message 7"
else
  basarisiz "no read notice for message 7 within 10 s"
fi
sleep 1
ekran_kaydet sonra
if farkli mesaj sonra; then
  ok "the message dialog closed"
else
  basarisiz "the message dialog is still on screen"
fi

# ---- live TV from the home screen's "Kanallar" entry (selected first)
xdotool windowactivate --sync "$wid" >/dev/null 2>&1
xdotool key --clearmodifiers Return
bekle 15 istek_var /live/ || vazgec "Enter on \"Kanallar\" opened no live stream"
ilk=$(canli_istekleri | head -n 1)
if [ "$ilk" = "1001 Pelinor.Win.$surum" ]; then
  ok "Enter on \"Kanallar\" played channel 1001 with the stream user agent"
else
  basarisiz "first live request: \"$ilk\", expected channel 1001 with Pelinor.Win.$surum"
fi
sleep 3
p=$(parlaklik)
if python3 -c 'import sys; sys.exit(0 if float(sys.argv[1]) > 0.05 else 1)' "$p"; then
  ok "the live picture shows (mean brightness $p)"
else
  basarisiz "the live screen looks black (mean brightness $p)"
fi
# Channel 1001 stalls a few seconds in: the connection watch reopens it (first attempt at once).
if bekle 30 yeniden_acildi; then
  ok "the stalled stream was reopened"
else
  basarisiz "the stalled stream was not reopened within 30 s ($(canli_sayisi 1001) requests)"
fi
xdotool key --clearmodifiers Next
if bekle 10 son_canli_mi 1002; then
  ok "Page Down zapped to channel 1002"
else
  basarisiz "Page Down: last live request is for $(son_canli), expected 1002"
fi
xdotool key --clearmodifiers 1 2
if bekle 10 baska_kanal 1002; then
  oniki=$(son_canli)
  ok "typing 1 2 played row 12 (channel $oniki)"
else
  oniki=""
  basarisiz "typing 1 2 played nothing new (last live request $(son_canli))"
fi
# Channel 1004 (row 3) is cut 2 s into every open: the program reopens it after growing pauses, as
# its reconnect lines say (libmpv's own reconnects make more requests, so the log of requests cannot
# tell them apart).
xdotool key --clearmodifiers 3
bekle 10 son_canli_mi 1004 || basarisiz "typing 3 did not play channel 1004 (last live request $(son_canli))"
uc_deneme() { [ "$(grep -c 'canlı: yeniden bağlanılıyor' "$gecici/program.log")" -ge 4 ]; }
if bekle 40 uc_deneme; then
  gecikmeler=$(grep -o 'canlı: yeniden bağlanılıyor ([^)]*)' "$gecici/program.log" | sed -n 's/.*deneme, \([0-9]*\) sn)/\1/p' | tail -n 3 | tr '\n' ' ')
  if [ "$gecikmeler" = "0 2 4 " ] || [ "$gecikmeler" = "2 4 8 " ] || [ "$gecikmeler" = "4 8 16 " ]; then
    ok "a stream that keeps failing is reopened after growing pauses (${gecikmeler}s)"
  else
    basarisiz "reopening a failing stream: pauses of $gecikmeler s"
  fi
  [ "$(canli_sayisi 1004)" -ge 3 ] || basarisiz "channel 1004 was opened only $(canli_sayisi 1004) times"
else
  basarisiz "channel 1004 was not reopened again and again within 40 s: $(grep 'yeniden' "$gecici/program.log" | tail -n 3)"
fi
oniki=1004
ekran_kaydet canli
xdotool key --clearmodifiers Escape
sleep 1.5
ekran_kaydet anaya
if farkli canli anaya; then
  ok "Esc left the live screen"
else
  basarisiz "Esc did not leave the live screen"
fi

# ---- Esc opens the exit dialog, Enter confirms "Evet"
xdotool windowactivate --sync "$wid" >/dev/null 2>&1
xdotool key --clearmodifiers Escape
sleep 1
ekran_kaydet cikis
if farkli sonra cikis; then
  ok "Esc opened the exit dialog"
else
  basarisiz "Esc did not change the screen"
fi
xdotool key --clearmodifiers Return
if bekle 10 bitti_mi; then
  wait "$pid"
  kod=$?
  pid=""
  [ "$kod" -eq 0 ] && ok "Enter on \"Evet\" closed the program with exit code 0" ||
    basarisiz "the program exited with code $kod"
else
  vazgec "the program was still running 10 s after Enter on \"Evet\""
fi
n=$(istek_sayisi /api/v1/cikis)
[ "$n" -eq 1 ] && ok "exactly one exit notice" || basarisiz "$n exit notices in the provider's log"
# The channel watched last leads the recently watched, as stored for the next start.
son=$(python3 -c '
import json, sys
d = json.loads(json.load(open(sys.argv[1], encoding="utf-8"))["duzen"])
print(d.get("sonKanal") or "", (d.get("son") or [""])[0])' "$XDG_CONFIG_HOME/pelinor-tv/tercihler.json" 2>/dev/null)
if [ -n "$oniki" ] && [ "$son" = "$oniki $oniki" ]; then
  ok "channel $oniki is the last watched and first among the recently watched"
else
  basarisiz "stored last channel and first recent channel: \"$son\", expected $oniki twice"
fi

[ "$hatalar" -eq 0 ] || { echo "$hatalar check(s) failed"; exit 1; }
echo "all checks passed"
