#!/usr/bin/env bash
# Regenerates the application's artwork from scratch with ImageMagick 6:
#   assets/img/simge.png         256x256 application icon (transparent)
#   assets/img/logo.png          640x200 splash wordmark (transparent)
#   assets/img/bg.jpg            1920x1080 dark background
#   host/windows/PelinorTV.ico   Windows icon, 16..256 px
#
# Everything is drawn here; nothing is taken from outside. The wordmark uses
# the Zefira font from assets/fonts (made by yazi_tipi.py, run first if the
# font is missing). Outputs carry no timestamps, so re-running the script on
# the same ImageMagick gives identical files.
set -euo pipefail

DEPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
IMG="$DEPO/assets/img"
ICO="$DEPO/host/windows/PelinorTV.ico"
YAZI_KALIN="$DEPO/assets/fonts/Zefira-Bold.ttf"
YAZI_NORMAL="$DEPO/assets/fonts/Zefira-Regular.ttf"

YESIL="#22A05A"        # primary
YESIL_ACIK="#2BB86A"   # top of the mark's gradient
YESIL_KOYU="#1A8A4B"   # bottom of the mark's gradient

command -v convert >/dev/null || { echo "uret.sh: ImageMagick missing, run scripts/kur.sh" >&2; exit 1; }
if [ ! -f "$YAZI_KALIN" ] || [ ! -f "$YAZI_NORMAL" ]; then
  /usr/bin/python3 "$DEPO/tools/varliklar/yazi_tipi.py"
fi

GECICI="$(mktemp -d)"
trap 'rm -rf "$GECICI"' EXIT
mkdir -p "$IMG" "$(dirname "$ICO")"

# No tIME/date chunks and no EXIF: keeps the outputs reproducible.
PNG_SADE=(-strip -define png:exclude-chunks=date,time)

# --- The mark, drawn at 1024 px ------------------------------------------
# A rounded green square with a white play triangle. The triangle is filled
# and stroked with round joins so its corners come out rounded; its centroid
# sits on the square's centre so it looks centred rather than left-heavy.
# Two masters: one with a transparent margin for the large sizes, one that
# fills the canvas for the tiny ones, where a sub-pixel margin would only
# blur the outer edge; there the triangle is also a little larger so it
# still reads at 16 px.
A=1024
KOSE=230                       # corner radius of the square at full size

isaret_ciz() {  # isaret_ciz <margin px> <triangle height %> <output>
  local kenar=$1 oran=$2 cikis=$3
  local ic=$((A - 2 * kenar))
  local kose=$((KOSE * ic / A))
  # Play triangle: height <oran> % of the square, width = height * 0.866,
  # centroid on the centre; stroke 7 % of the square rounds the corners.
  local yuk=$((ic * oran / 100)) cizgi=$((ic * 7 / 100))
  local gen=$((yuk * 866 / 1000)) orta=$((A / 2))
  local sol=$((orta - gen / 3)) ust=$((orta - yuk / 2))
  local sag=$((sol + gen)) alt=$((ust + yuk))

  convert -size ${A}x${A} gradient:"$YESIL_ACIK"-"$YESIL_KOYU" \
    \( -size ${A}x${A} xc:black -fill white \
       -draw "roundrectangle $kenar,$kenar $((A - 1 - kenar)),$((A - 1 - kenar)) $kose,$kose" \) \
    -alpha off -compose CopyOpacity -composite \
    "$GECICI/kare.png"
  # Soft top highlight inside the square, just enough to give it some depth.
  convert -size ${A}x${A} gradient:"rgba(255,255,255,0.10)"-"rgba(255,255,255,0)" \
    "$GECICI/kare.png" -compose DstIn -composite "$GECICI/parlak.png"
  convert "$GECICI/kare.png" "$GECICI/parlak.png" -compose Over -composite \
    \( -size ${A}x${A} xc:none -fill white -stroke white -strokewidth $cizgi \
       -draw "stroke-linejoin round polygon $sol,$ust $sag,$orta $sol,$alt" \) \
    -compose Over -composite "$cikis"
}
isaret_ciz 24 40 "$GECICI/isaret.png"
isaret_ciz 0 46 "$GECICI/isaret_dolu.png"

# Small sizes (48 px and below) use the full-bleed master, Lanczos
# down-sampling and a light unsharp so the triangle stays crisp in a title bar.
kucult() {  # kucult <px> <output>
  local boy=$1 cikis=$2
  if [ "$boy" -le 48 ]; then
    convert "$GECICI/isaret_dolu.png" -filter Lanczos -resize ${boy}x${boy} -unsharp 0x0.5+0.3+0.02 "${PNG_SADE[@]}" "PNG32:$cikis"
  else
    convert "$GECICI/isaret.png" -filter Lanczos -resize ${boy}x${boy} "${PNG_SADE[@]}" "PNG32:$cikis"
  fi
}

# --- assets/img/simge.png -------------------------------------------------
kucult 256 "$IMG/simge.png"

# --- host/windows/PelinorTV.ico ------------------------------------------
ico_parcalari=()
for boy in 16 20 24 32 48 64 256; do
  kucult "$boy" "$GECICI/ico_$boy.png"
  ico_parcalari+=("$GECICI/ico_$boy.png")
done
convert "${ico_parcalari[@]}" "$ICO"

# --- assets/img/logo.png --------------------------------------------------
# Mark on the left, "Pelinor" in bold and "TV" in regular weight, white,
# vertically centred on the mark; the whole group is centred on the canvas.
# Drawn at 2x and reduced for clean edges.
LG=1280; LY=400
ISARET=304; ARA=56
PUNTO=138
convert "$GECICI/isaret.png" -filter Lanczos -resize ${ISARET}x${ISARET} "$GECICI/logo_isaret.png"
convert -background none -fill white -font "$YAZI_KALIN" -pointsize $PUNTO label:"Pelinor" -trim +repage "$GECICI/yazi1.png"
convert -background none -fill white -font "$YAZI_NORMAL" -pointsize $PUNTO label:"TV" -trim +repage "$GECICI/yazi2.png"
# Neither word has descenders and both have the same cap height, so
# top-aligning the trimmed images puts them on one baseline.
BOSLUK=$(( PUNTO * 28 / 100 ))
convert "$GECICI/yazi1.png" \( -size ${BOSLUK}x1 xc:none \) "$GECICI/yazi2.png" \
  -background none -gravity north +append +repage "$GECICI/yazi.png"
read -r YG YH < <(identify -format '%w %h\n' "$GECICI/yazi.png")
IX=$(( (LG - ISARET - ARA - YG) / 2 ))
IY=$(( (LY - ISARET) / 2 ))
YX=$(( IX + ISARET + ARA ))
YY=$(( (LY - YH) / 2 ))
convert -size ${LG}x${LY} xc:none \
  "$GECICI/logo_isaret.png" -geometry +$IX+$IY -compose Over -composite \
  "$GECICI/yazi.png" -geometry +$YX+$YY -compose Over -composite \
  -filter Lanczos -resize 50% "${PNG_SADE[@]}" "PNG32:$IMG/logo.png"

# --- assets/img/bg.jpg ----------------------------------------------------
# Near-black vertical gradient, two soft Gaussian green glows (a wide one
# high on the left, a smaller one in the bottom-right corner) and two faint
# sweeping arcs. Built at a quarter of the final size, where -fx is cheap,
# then scaled up: everything in it is soft, so nothing is lost. A faint
# noise at full size breaks up banding in the dark gradient.
K=480; KY=270
parilti() {  # parilti <cx> <cy> <sigma> <peak opacity>  (quarter-size coordinates)
  printf '%s' "$4*exp(-((i-$1)^2+(j-$2)^2)/(2*$3^2))"
}
convert -size ${K}x${KY} gradient:"#0B0E0C"-"#040404" \
  \( -size ${K}x${KY} xc:"$YESIL" \( -size ${K}x${KY} xc:black -fx "$(parilti 80 20 150 0.20)" \) \
     -alpha off -compose CopyOpacity -composite \) -compose Screen -composite \
  \( -size ${K}x${KY} xc:"$YESIL" \( -size ${K}x${KY} xc:black -fx "$(parilti 440 280 110 0.11)" \) \
     -alpha off -compose CopyOpacity -composite \) -compose Screen -composite \
  \( -size ${K}x${KY} xc:none -fill none -stroke "rgba(34,160,90,0.08)" -strokewidth 1 \
     -draw "ellipse 600,470 520,330 180,300" -draw "ellipse 600,500 560,350 180,300" -blur 0x0.8 \) \
  -compose Screen -composite \
  -alpha off "$GECICI/bg_kucuk.png"
convert "$GECICI/bg_kucuk.png" -filter Mitchell -resize 1920x1080! \
  -seed 7 -attenuate 0.18 +noise Gaussian \
  -strip -sampling-factor 4:2:0 -interlace JPEG -quality 85 "$IMG/bg.jpg"

for f in "$IMG/simge.png" "$IMG/logo.png" "$IMG/bg.jpg" "$ICO"; do
  printf '%-55s %s\n' "${f#"$DEPO"/}" "$(identify -format '%wx%h ' "$f" | head -c 200) $(stat -c %s "$f") bytes"
done
