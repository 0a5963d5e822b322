#!/usr/bin/env bash
# The DOS distribution: what a technician copies to a PC, as a zip and as a
# 1.44 MB FAT floppy image holding the same files.
#   make_distribution.sh DOS_DIR FONT_DIR PORT_FILE README OUT_DIR
# DOS_DIR holds the built executables, FONT_DIR the glyph files, PORT_FILE
# is the serial-port data file QMCOMSET.INI; README is the READ.ME text,
# written with DOS line ends. Writes OUT_DIR/files (the
# files themselves), OUT_DIR/PADCONF.ZIP and OUT_DIR/PADCONF.IMG. Exit
# status 77 (skipped) when zip or mtools is missing (scripts/install-deps
# --tests installs them), 1 when a file to ship is missing.
set -euo pipefail
dos_dir=$1
font_dir=$2
port_file=$3
readme=$4
out_dir=$5

for tool in zip mformat mcopy; do
  if ! command -v "$tool" > /dev/null; then
    echo "skipped: $tool is not installed (Debian packages zip and mtools)"
    exit 77
  fi
done

programs=(PADCONF.EXE PADCALIB.EXE PORTCONF.EXE)
fonts=(QMV_FONT.15E QMV_FONT.24E QMV_FONT.48E)
names=("${programs[@]}" "${fonts[@]}" QMCOMSET.INI READ.ME)
files=$out_dir/files
rm -rf "$files" "$out_dir/PADCONF.ZIP" "$out_dir/PADCONF.IMG"
mkdir -p "$files"
for name in "${programs[@]}"; do
  [ -f "$dos_dir/$name" ] || { echo "$dos_dir/$name is missing: build the dos target first"; exit 1; }
  cp "$dos_dir/$name" "$files/"
done
for name in "${fonts[@]}"; do
  [ -f "$font_dir/$name" ] || { echo "$font_dir/$name is missing: build the glyph files first"; exit 1; }
  cp "$font_dir/$name" "$files/"
done
[ -f "$port_file" ] || { echo "$port_file is missing: build the dos_port_file target first"; exit 1; }
cp "$port_file" "$files/QMCOMSET.INI"
sed 's/\r*$/\r/' "$readme" > "$files/READ.ME"
# One date for every file, so that the same build gives the same zip.
touch -d "$(date -u -r "$dos_dir/PADCONF.EXE" '+%Y-%m-%d %H:%M:%S')" "$files"/*

(cd "$files" && zip -q -X -D "$out_dir/PADCONF.ZIP" "${names[@]}")

# A standard 1.44 MB floppy: 80 tracks, 2 heads, 18 sectors of 512 bytes.
image=$out_dir/PADCONF.IMG
export MTOOLS_SKIP_CHECK=1 MTOOLS_NO_VFAT=1
mformat -i "$image" -C -f 1440 -v PADCONF -N 50414443 ::  # a fixed serial number: the same files give the same image
(cd "$files" && mcopy -i "$image" -m "${names[@]}" ::)
mdir -i "$image" ::
