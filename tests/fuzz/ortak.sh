# Shared by the fuzz scripts (sourced): the verdict on a finished run.
# sonucu_bildir NAME EXIT_CODE HEX_LINES: with the run's output in $gecici/calisma.txt and the
# fuzzer's findings in $gecici/bulgular, prints the failing input in hex and exits 1 when the run
# failed or found something; otherwise says so and returns.
sonucu_bildir() {
  local ad=$1 kod=$2 satir=$3 bulgu
  bulgu=$(find "$gecici/bulgular" -type f | head -n 1)
  if [ "$kod" -ne 0 ] || [ -n "$bulgu" ]; then
    tail -n 60 "$gecici/calisma.txt"
    if [ -n "$bulgu" ]; then
      echo "input that failed ($(basename "$bulgu")), hex:"
      od -An -tx1 -v "$bulgu" | head -n "$satir"
    fi
    echo "FAIL: the fuzzer found a fault (exit code $kod)"
    exit 1
  fi
  echo "$ad: no fault found"
}
