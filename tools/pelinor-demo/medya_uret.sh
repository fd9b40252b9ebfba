#!/usr/bin/env bash
# Makes the demo provider's media with ffmpeg into the folder given (created if needed):
#
#   canli.ts          live TV: progressive H.264 + AAC in MPEG-TS, 640x360, 25 fps, 32 s
#   gecmeli.ts        live TV, interlaced: the same picture as fields (top field first), 32 s
#   hls/canli.m3u8    each live clip as HLS: 2-second segments hls/canli_NNN.ts,
#   hls/gecmeli.m3u8  hls/gecmeli_NNN.ts, hls/radyo_NNN.ts
#   hls/radyo.m3u8
#   film.mkv          the episodes' film of 20 s: H.264, two AAC tracks (Turkish, English), a
#                     SubRip track
#   film.mp4          the same film in MP4 (the subtitle track as timed text)
#   uzun.mkv          the films' film of 150 s, made like the short one (long enough for a
#   uzun.mp4          resume position to be kept), with a caption every 5 s
#   film.ts, uzun.ts  each film in MPEG-TS, sound and picture only (served without a length)
#   radyo.ts          radio: AAC only in MPEG-TS, 32 s
#   bilgi.json        {"film_suresi": seconds, "uzun_film_suresi": seconds}
#
# The live clips last 32 s: 800 video frames (25 fps) and 1500 AAC frames (1024 samples at
# 48 kHz, the encoder's first frame of priming included), so looped, sound and picture stay
# together. Each AAC frame has a PES packet of its own (-pes_payload_size 0), so the server can
# tell a clip's length from its time stamps.
# Everything is made in a scratch folder beside the target and moved into place at the end, so
# an interrupted run leaves no half-made files behind. Takes about 25 s of processor time, some
# 15 s on two cores (the long film is most of it).
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 OUTPUT_FOLDER" >&2; exit 2; }
hedef=$1
mkdir -p "$(dirname "$hedef")"
gecici=$(mktemp -d "$(dirname "$hedef")/.medya.XXXXXX")
trap 'rm -rf "$gecici"' EXIT
chmod 755 "$gecici"

ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }

# A caption on the picture when the font is there (fonts-dejavu-core); the test picture moves
# and counts the frames by itself either way.
yazi_tipi=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
yazi() {  # TEXT -> a drawtext filter, or a filter that does nothing
  if [ -r "$yazi_tipi" ]; then
    printf "drawtext=fontfile=%s:text='%s':x=24:y=h-64:fontsize=36:fontcolor=white:box=1:boxcolor=black@0.6:boxborderw=8" \
      "$yazi_tipi" "$1"
  else
    printf 'null'
  fi
}

SURE=32
VIDEO=(-c:v libx264 -preset superfast -profile:v high -pix_fmt yuv420p -b:v 600k -maxrate 800k -bufsize 800k
       -g 25 -keyint_min 25 -sc_threshold 0)
SES=(-c:a aac -b:a 64k -ar 48000 -ac 2)
# 32 s of sound less the encoder's priming frame.
SES_ORNEK=$((SURE * 48000 - 1024))
TS=(-f mpegts -pes_payload_size 0)

# Each live clip also as HLS, cut at the keyframes (every 2 s).
hls() {  # NAME
  ff -i "$gecici/$1.ts" -c copy -f hls -hls_time 2 -hls_list_size 0 -hls_playlist_type vod \
     -hls_segment_options pes_payload_size=0 \
     -hls_segment_filename "$gecici/hls/${1}_%03d.ts" "$gecici/hls/$1.m3u8"
}

# Live TV, progressive. A tone that beeps once a second makes the sound easy to tell.
canli() {
  ff -f lavfi -i "testsrc2=size=640x360:rate=25:duration=$SURE" \
     -f lavfi -i "sine=frequency=440:beep_factor=4:sample_rate=48000,atrim=end_sample=$SES_ORNEK" \
     -vf "$(yazi 'PELINOR CANLI')" "${VIDEO[@]}" "${SES[@]}" "${TS[@]}" "$gecici/canli.ts"
  hls canli
}

# Live TV, interlaced: 50 pictures a second woven into 25 frames of two fields each, coded as
# interlaced (top field first), so decoders flag every frame interlaced.
gecmeli() {
  ff -f lavfi -i "testsrc2=size=640x360:rate=50:duration=$SURE" \
     -f lavfi -i "sine=frequency=550:beep_factor=4:sample_rate=48000,atrim=end_sample=$SES_ORNEK" \
     -vf "$(yazi 'PELINOR GECMELI'),interlace=scan=tff:lowpass=off,setfield=tff" \
     "${VIDEO[@]}" -flags +ildct+ilme -x264-params tff=1 -field_order tt "${SES[@]}" "${TS[@]}" "$gecici/gecmeli.ts"
  hls gecmeli
}

# Radio: sound only.
radyo() {
  ff -f lavfi -i "sine=frequency=330:beep_factor=2:sample_rate=48000,atrim=end_sample=$SES_ORNEK" \
     -c:a aac -b:a 96k -ar 48000 -ac 2 "${TS[@]}" "$gecici/radyo.ts"
  hls radyo
}

# A film from the subtitles in $gecici/AD.srt: two sound tracks of different tones, the
# subtitles, and a caption on the picture.
film() {  # AD SECONDS CAPTION TURKISH_TONE ENGLISH_TONE
  local ad=$1 sure=$2
  ff -f lavfi -i "testsrc2=size=640x360:rate=25:duration=$sure" \
     -f lavfi -i "sine=frequency=$4:sample_rate=48000:duration=$sure" \
     -f lavfi -i "sine=frequency=$5:sample_rate=48000:duration=$sure" \
     -i "$gecici/$ad.srt" \
     -map 0:v -map 1:a -map 2:a -map 3:s \
     -vf "$(yazi "$3")" "${VIDEO[@]}" "${SES[@]}" -c:s srt \
     -metadata:s:a:0 language=tur -metadata:s:a:0 title=Türkçe \
     -metadata:s:a:1 language=eng -metadata:s:a:1 title=English \
     -metadata:s:s:0 language=tur -metadata:s:s:0 title=Türkçe \
     -disposition:v:0 default -disposition:a:0 default -disposition:a:1 0 -disposition:s:0 0 \
     -metadata title="Pelinor deneme filmi" "$gecici/$ad.mkv"
  # MP4 keeps track names as handler names.
  ff -i "$gecici/$ad.mkv" -map 0 -c copy -c:s mov_text -movflags +faststart \
     -metadata:s:a:0 handler_name=Türkçe -metadata:s:a:1 handler_name=English -metadata:s:s:0 handler_name=Türkçe \
     -disposition:a:0 default -disposition:a:1 0 -disposition:s:0 0 "$gecici/$ad.mp4"
  # MPEG-TS takes no SubRip: sound and picture only.
  ff -i "$gecici/$ad.mkv" -map 0:v -map 0:a -c copy "${TS[@]}" "$gecici/$ad.ts"
  rm "$gecici/$ad.srt"
}

# The episodes' film: four subtitles in 20 s.
kisa() {
  cat >"$gecici/film.srt" <<'SRT'
1
00:00:01,000 --> 00:00:04,000
Pelinor deneme filmi

2
00:00:05,000 --> 00:00:09,000
Bu bir altyazı denemesidir.

3
00:00:10,000 --> 00:00:14,000
Türkçe ve İngilizce ses var.

4
00:00:15,000 --> 00:00:19,000
Film birazdan bitiyor.
SRT
  film film 20 'PELINOR FILM' 440 880
}

# The films' film: 150 s, a subtitle every 5 s that tells its second and stays until the next
# one, so a paused picture from 1 s on always has one.
UZUN=150
uzun() {
  local n=0 s e
  for ((s = 1; s < UZUN; s += 5)); do
    n=$((n + 1))
    # The last one ends with the film: a subtitle past the end would lengthen the file.
    e=$((s + 5 < UZUN ? s + 5 : UZUN))
    printf '%d\n00:%02d:%02d,000 --> 00:%02d:%02d,000\nUzun film, %d. saniye\n\n' \
      "$n" $((s / 60)) $((s % 60)) $((e / 60)) $((e % 60)) "$s"
  done >"$gecici/uzun.srt"
  film uzun "$UZUN" 'PELINOR UZUN FILM' 330 660
}

# All at once (the encoder alone leaves cores idle at this size); any failure fails all.
mkdir -p "$gecici/hls"
isler=()
for is in uzun canli gecmeli radyo kisa; do
  "$is" &
  isler+=($!)
done
for pid in "${isler[@]}"; do wait "$pid"; done

# What the server needs to know about the films: their lengths, for faults given in seconds.
suresi() { ffprobe -v error -show_entries format=duration -of default=noprint_wrappers=1:nokey=1 "$gecici/$1"; }
printf '{"film_suresi": %s, "uzun_film_suresi": %s}\n' "$(suresi film.mkv)" "$(suresi uzun.mkv)" >"$gecici/bilgi.json"

rm -rf "$hedef"
mv "$gecici" "$hedef"
trap - EXIT
