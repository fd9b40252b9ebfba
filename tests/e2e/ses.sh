# Shared by the end-to-end scripts that play sound (sourced after ortak.sh and saglayici.sh): a
# private PulseAudio server with one null sink. Xvfb has no sound device, and libmpv ends a
# sound-only stream that has nowhere to play as "nothing to play". The server listens in the
# private XDG_RUNTIME_DIR of ortak.sh, and PULSE_SERVER and PULSE_COOKIE point the program and the
# tools there, so nothing of the user's own sound setup is used or touched. What reached the sink
# is read back from its monitor.

ses_soketi="$XDG_RUNTIME_DIR/pulse/native"
export PULSE_SERVER="unix:$ses_soketi" PULSE_COOKIE="$gecici/pulse-cookie"
ses_cikisi=pelinor_bos
ses=""

# ses_baslat: starts the server and waits until it answers; its pid goes to $ses, which the
# clean-up of saglayici.sh ends.
ses_hazir() { pactl info >/dev/null 2>&1; }
ses_baslat() {
  local arac
  for arac in pulseaudio pactl parec; do
    command -v "$arac" >/dev/null || vazgec "$arac is missing (scripts/kur.sh installs pulseaudio and pulseaudio-utils)"
  done
  mkdir -p "$XDG_RUNTIME_DIR/pulse" "$gecici/pulse-ev"
  # -n: no default script (no hardware, X11 or D-Bus modules); no idle exit; as root it only
  # warns. Without DISPLAY and with a session bus that is not there it never starts a bus of its
  # own; its HOME is private too.
  env -u DISPLAY HOME="$gecici/pulse-ev" DBUS_SESSION_BUS_ADDRESS="unix:path=$gecici/yok" \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
    --log-target=stderr --log-level=warning \
    --load="module-null-sink sink_name=$ses_cikisi rate=48000" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$ses_soketi" \
    >"$gecici/pulse.log" 2>&1 &
  ses=$!
  ek_surecler="${ek_surecler:-} $ses"
  bekle 10 ses_hazir || vazgec "the private PulseAudio server did not start: $(tail -n 5 "$gecici/pulse.log")"
  ok "private PulseAudio server with a null sink ($ses_soketi)"
}

# ses_girdileri: the program's streams on the server ("Pelinor TV" as application name).
ses_girdileri() {
  pactl list sink-inputs 2>/dev/null | grep -c 'application.name = "Pelinor TV"'
}
ses_girdisi_var() { [ "$(ses_girdileri)" -gt 0 ]; }
ses_girdisi_yok() { [ "$(ses_girdileri)" -eq 0 ]; }

# ses_duzeyi [SECONDS]: loudness (RMS, 0 .. 1) of what the sink plays, from its monitor.
ses_duzeyi() {
  ses_kaydet "${1:-0.8}"
  python3 - "$gecici/izleme.raw" <<'PY'
import array, math, sys
a = array.array("h", open(sys.argv[1], "rb").read())
print("%.4f" % (math.sqrt(sum(x * x for x in a) / len(a)) / 32768 if a else 0.0))
PY
}
# ses_duyuluyor [SECONDS]: the sink plays something louder than near silence.
ses_duyuluyor() {
  python3 -c 'import sys; sys.exit(0 if float(sys.argv[1]) > 0.005 else 1)' "$(ses_duzeyi "$@")"
}
# ses_kesintisiz SECONDS: records that long and prints "SILENT ALL": how many of its quarter
# seconds were near silence, of how many.
ses_kesintisiz() {
  ses_kaydet "$1"
  python3 - "$gecici/izleme.raw" <<'PY'
import array, math, sys
a = array.array("h", open(sys.argv[1], "rb").read())
n = 2000  # a quarter second at 8000 samples a second
p = [a[i:i + n] for i in range(0, len(a) - n + 1, n)]
print(sum(1 for w in p if math.sqrt(sum(x * x for x in w) / n) / 32768 <= 0.005), len(p))
PY
}
# ses_kaydet SECONDS: records the sink's monitor into $gecici/izleme.raw (8 kHz, mono, 16 bits);
# the recording stream's own start-up (up to a second) is not part of it.
ses_kaydet() {
  # Without --latency-msec the server hands a recording over in 2 s pieces.
  timeout "$1" parec -d "$ses_cikisi.monitor" --raw --format=s16le --channels=1 --rate=8000 \
    --latency-msec=20 >"$gecici/izleme.raw" 2>/dev/null
}
