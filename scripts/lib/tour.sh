# Part of scripts/run: works the installer on a display of exactly its size, as a user would, and
# keeps a screenshot of each step.
source "$(dirname "$(readlink -f "$0")")/common.sh"

data=$PWD/build/disc/data
main=$data/interfac/main
shots=$PWD/build/screenshots

# shows PICTURE X Y: whether the screen has the picture there, judging by a patch of its upper part.
shows() {
  local expected
  expected=$(convert "bmp:$1" -crop 48x12+6+12 -depth 8 rgb:- | top_bits)
  [[ $(import -silent -window root -crop "48x12+$(($2 + 6))+$(($3 + 12))" -depth 8 rgb:- |
    top_bits) == "$expected" ]]
}

# The five bits of each channel that a picture's file holds.
top_bits() { od -An -v -tu1 -w1 | awk '{ printf "%d ", $1 / 8 }'; }

# await COMMAND...
await() {
  local deadline=$((SECONDS + 60))
  until "$@"; do
    if ((SECONDS > deadline)) || ! kill -0 "$installer" 2>/dev/null; then
      echo "The installer did not get as far as: $*" >&2
      exit 1
    fi
    sleep 0.1
  done
}

screenshot() { import -silent -window root "$shots/$1.png"; }

# click X Y
click() { xdotool mousemove "$1" "$2" click 1; }

# install_ended ROW: the patch that is judged is the same in every error picture.
install_ended() {
  local picture
  for picture in "$main/packs/$1/isuc.dib" "$main/error/error01.dib"; do
    shows "$picture" 131 173 && return
  done
  return 1
}

rm -rf "$shots"
mkdir -p "$shots"
before=$(find "$FACETRY_DRIVE_C" -type f | sort)

(cd build/disc && exec ./addon) &
installer=$!
trap 'kill "$installer" 2>/dev/null || true' EXIT

xdotool mousemove 600 450
await shows "$data/splash/belvy.dib" 0 0
screenshot 1-opening
await shows "$main/quitu.dib" 342 434
screenshot 2-main

for row in 0 1 2 3 4 none; do
  [[ $row != none ]] && shows "$main/packs/common/installu.dib" 487 $((201 + 44 * row)) && break
done
if [[ $row == none ]]; then
  echo "Every pack is installed already."
else
  click 100 $((216 + 44 * row))
  await shows "$main/packs/$row/desc.dib" 105 75
  screenshot 3-details
  click 320 372
  click 527 $((216 + 44 * row))
  await install_ended "$row"
  screenshot 4-outcome
  click 320 273
fi
click 371 447
wait "$installer"

installed=$(find "$FACETRY_DRIVE_C" -type f | sort | comm -13 <(echo "$before") -)
echo "Installed:"
echo "  ${installed:-nothing}" | sed '2,$s/^/  /'
echo "The screenshots are in $shots"
