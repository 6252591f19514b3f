# What the desktop benchmarks share; sourced by them, with `work` naming their scratch folder.

# A fresh X server with openbox on it for every run, so that nothing an earlier client left
# (memory, pixmaps, the window manager's state) counts for the next; DISPLAY names it.
xserver=0 wm=0
start_display() {
  [ "$xserver" = 0 ] || { kill "$wm" "$xserver" 2>/dev/null || true; wait "$wm" "$xserver" 2>/dev/null || true; }
  : > "$work/displayfd"
  exec 3<> "$work/displayfd"
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
  xserver=$!
  while [ ! -s "$work/displayfd" ]; do sleep 0.05; done
  exec 3>&-
  export DISPLAY=:$(head -n1 "$work/displayfd")
  openbox >/dev/null 2>&1 &
  wm=$!
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; do sleep 0.05; done
}

# About 65000 bytes of RTF whose font, size, colour and style change every few words, titled
# "Pad N", with its trailer: shown at a place of its own.
write_note() {
  local n=$1 file=$2
  awk -v n="$n" 'BEGIN {
    printf "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}{\\f2 Courier New;}{\\f3 Verdana;}}"
    printf "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green128\\blue0;\\red0\\green0\\blue255;}\n"
    printf "Pad %d\\par\n", n
    size = 0
    for (i = 0; size < 64000; ++i) {
      line = sprintf("\\f%d\\fs%d\\cf%d%s%s Note %d word %d with some text, \\b0\\i0", i % 4, 16 + 2 * (i % 12), 1 + i % 4, (i % 3 == 0 ? "\\b" : ""), (i % 5 == 0 ? "\\i" : ""), n, i)
      if (i % 40 == 39) line = line "\\par"
      print line
      size += length(line) + 1
    }
    printf "\\par\\plain \\{*%4d%4d 400 3000202612201000190001010101000000001*\\}\\par}\n", (n % 20) * 60, int(n / 20) * 200
  }' > "$file"
}

median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
