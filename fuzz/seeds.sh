#!/usr/bin/env bash
# Remakes the seed inputs of the three fuzz targets, kept in fuzz/seeds: the files the game
# meets in real life and the damaged ones it must refuse cleanly. The pictures need djpeg, cjpeg
# and jpegtran (libjpeg-turbo-progs); the game's own pictures are seeds as they are, from assets/.
#   fuzz/seeds.sh fuzz/seeds
set -euo pipefail
out=${1:?usage: seeds.sh OUT}
root=$(cd "$(dirname "$0")/.." && pwd)
pictures=$root/assets/pictures

mkdir -p "$out/progress" "$out/settings" "$out/picture"

# Progress files: one little-endian int32, and the lengths around it.
p=$out/progress
printf ''                   > "$p/empty"
printf '\x07\x00'           > "$p/two-bytes"
printf '\x05\x00\x00'       > "$p/three-bytes"
printf '\x01\x00\x00\x00'   > "$p/level-1"
printf '\x05\x00\x00\x00'   > "$p/level-5"
printf '\x10\x00\x00\x00'   > "$p/all-done"
printf '\x28\x00\x00\x00'   > "$p/level-40"
printf '\x00\x00\x00\x00'   > "$p/zero"
printf '\xfd\xff\xff\xff'   > "$p/minus-3"
printf '\xff\xff\xff\x7f'   > "$p/largest"
printf '\x00\x00\x00\x80'   > "$p/smallest"
printf '\x06\x00\x00\x00\xde\xad\xbe\xef' > "$p/eight-bytes"

# Settings files: what the game writes, what people type by hand, and what other programs leave.
s=$out/settings
printf '[Options]\nLanguage=en\nSimple=0\n' > "$s/written"
printf '[Options]\r\nLanguage=ru\r\nSimple=1\r\n' > "$s/crlf"
printf '[options]\nlanguage = EN\nSIMPLE = 0x10\n' > "$s/letter-case"
printf '; kept by hand\n[Other]\nA=1\nB=two words\n\n[Options]\nSimple=true\n; trailing\n' > "$s/other-section"
printf '[Options]\nLanguage=ru\nLanguage=en\nSimple=2\nSimple=0\n' > "$s/repeated-keys"
printf '\xef\xbb\xbf[Options]\nLanguage=Russian\nSimple=-1\n' > "$s/utf8-signature"
printf 'Language=en\n[Options\nSimple=1\n[]\n=x\n' > "$s/broken"
printf '[Options]\nLanguage=\nSimple=4294967295\n' > "$s/empty-value"
printf '# hash comment\n[A]\nk=v\n[a]\nK=w\n[Options]\nLanguage=ru\n' > "$s/sections-differing-in-case"
printf '' > "$s/empty"
printf '[A]\nx=1\n\xef\xbb\xbf[Options]\nLanguage=ru\n' > "$s/joined-files"
printf '[Options]\nSimple=1\0[B]\nk=v\n' > "$s/nul-byte"

# Pictures: two of the game's own, smaller and progressive remakes, and damaged copies.
j=$out/picture
djpeg -scale 1/8 "$pictures/10.jpg" | cjpeg -quality 60 > "$j/small.jpg"
djpeg -scale 1/8 "$pictures/1.jpg" | cjpeg -grayscale > "$j/small-grey.jpg"
jpegtran -progressive "$j/small.jpg" > "$j/small-progressive.jpg"
head -c 2000 "$pictures/10.jpg" > "$j/truncated-10.jpg"
head -c 200 "$j/small.jpg" > "$j/truncated-header.jpg"
size=$(stat -c %s "$j/small-progressive.jpg")
head -c $((size - 20)) "$j/small-progressive.jpg" > "$j/truncated-progressive.jpg"
printf '\xff\xd8\xff' > "$j/marker-only.jpg"
