#!/usr/bin/env bash
# Builds the program, installs it into the person's own prefix (~/.local unless HN_PREFIX names
# another) and starts that copy. Installed, it keeps the notes in the person's data folder, so
# that a clean rebuild, which deletes build/, takes no note with it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${BUILD_PACKAGES[@]}"
cmake --preset release
cmake --build --preset release
prefix="${HN_PREFIX:-$HOME/.local}"
cmake --install build/release --prefix "$prefix" >/dev/null

# Notes that an earlier run kept beside the build's program are copied over once, when the data
# folder has none yet; the build's copies stay where they are.
data="${XDG_DATA_HOME:-}"
[[ "$data" == /* ]] || data="$HOME/.local/share"
notes="$data/Harlix/Notes"
shopt -s nullglob nocaseglob
old=(build/release/program/[0-9]*.hqn)
have=("$notes"/[0-9]*.hqn)
shopt -u nullglob nocaseglob
if [ ${#old[@]} -gt 0 ] && [ ${#have[@]} -eq 0 ]; then
  (umask 077 && mkdir -p "$notes")
  cp -p -n "${old[@]}" "$notes/"
  echo "Copied ${#old[@]} note files from build/release/program/ to $notes/"
fi
exec "$prefix/bin/hnotes95" "$@"
