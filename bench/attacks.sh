#!/usr/bin/env bash
# Reruns the attacks on the saves, the pictures, the generator, the checker and the loader with the real programs and prints
# what each showed. Nothing here is a pass/fail test (those are in tests/varntool); this is the
# evidence, with figures.
#   bench/attacks.sh BUILD_DIR [ROUNDS]
set -u
build=$(cd "${1:?usage: attacks.sh BUILD_DIR [ROUNDS]}" && pwd)
rounds=${2:-100}
tool=$build/varntool
mk="python3 $(cd "$(dirname "$0")" && pwd)/attacks/mkmap.py"
work=$(mktemp -d /tmp/varn-attacks-XXXXXX)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1
say() { printf '%-62s %s\n' "$1" "$2"; }
temps() { find "$@" -maxdepth 1 -name 'VRNMAP11.*' 2>/dev/null | wc -l; }

$tool demo from.lvx >/dev/null
$mk big 1 big1.lvx; $mk big 2 big2.lvx
$tool dump big1.lvx 5 >big1.5; $tool dump big2.lvx 5 >big2.5

# 1. Two saves at once from one folder, each into its own 100-map file.
mixed=0 failed=0
for ((r = 0; r < rounds; r++)); do
  cp big1.lvx a.lvx; cp big2.lvx b.lvx
  $tool copy from.lvx 0 a.lvx 7 2>>err1 & $tool copy from.lvx 0 b.lvx 8 2>>err1 & wait
  cmp -s <($tool dump a.lvx 5) big1.5 && cmp -s <($tool dump b.lvx 5) big2.5 || mixed=$((mixed + 1))
  [ "$($tool list a.lvx | sed -n 8p)" = "Demo Hall" ] && [ "$($tool list b.lvx | sed -n 9p)" = "Demo Hall" ] || failed=$((failed + 1))
done
say "1 two saves at once, one folder: rounds with mixed files" "$mixed of $rounds (saves missing: $failed, temps left: $(temps .))"

# 2. Two saves into one file from two folders.
mkdir -p one two; lost=0
for ((r = 0; r < rounds; r++)); do
  cp big1.lvx shared.lvx
  (cd one && $tool copy ../from.lvx 0 ../shared.lvx 7 2>>../err2) & (cd two && $tool copy ../from.lvx 1 ../shared.lvx 8 2>>../err2) & wait
  list=$($tool list shared.lvx)
  [ "$(sed -n 8p <<<"$list")" = "Demo Hall" ] && [ "$(sed -n 9p <<<"$list")" = "Demo Courtyard" ] || lost=$((lost + 1))
done
say "2 two saves into one file: rounds with a save lost" "$lost of $rounds (failures reported: $(wc -l <err2))"

# 3. Through a symbolic link, and beside a hard link.
mkdir -p real; cp big1.lvx real/l.lvx; ln -sf real/l.lvx link.lvx; ln -f real/l.lvx hard.lvx
$tool copy from.lvx 0 link.lvx 9 2>/dev/null
say "3 save through a symbolic link: link kept / real file saved" "$([ -L link.lvx ] && echo yes || echo NO) / $([ "$($tool list real/l.lvx | sed -n 10p)" = "Demo Hall" ] && echo yes || echo NO)"
say "3 the other name of a hard-linked file keeps the old content" "$(cmp -s hard.lvx big1.lvx && echo yes || echo no)"

# 4. A write-protected file in a writable folder, as a user who is not root.
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  mkdir -m 777 ro; cp big1.lvx ro/l.lvx; cp from.lvx ro/; chown 65534:65534 ro/l.lvx; chmod 444 ro/l.lvx
  before=$(stat -c '%i %U' ro/l.lvx)
  out=$(cd ro && setpriv --reuid=65534 --regid=65534 --clear-groups "$tool" copy from.lvx 0 l.lvx 9 2>&1); status=$?
  say "4 0444 file as nobody: status, message" "$status, ${out#varntool: }"
  say "4 file kept (inode, owner) and content" "$([ "$(stat -c '%i %U' ro/l.lvx)" = "$before" ] && echo yes || echo NO) / $(cmp -s ro/l.lvx big1.lvx && echo yes || echo NO)"
else
  say "4 0444 file as another user" "skipped (needs root and setpriv)"
fi

# 5. and 6. The file-size limit: new, demo and copy report and leave nothing.
(ulimit -f 5; $tool new lim.lvx 2>lim.err; echo $? >lim.st)
say "5 new under ulimit -f 5: status, file left" "$(cat lim.st), $([ -e lim.lvx ] && stat -c %s lim.lvx || echo none) ($(cat lim.err))"
(ulimit -f 24; $tool copy big1.lvx 3 limcopy.lvx 0 2>lim.err; echo $? >lim.st)
say "6 copy into a new file under ulimit -f 24: status, file left" "$(cat lim.st), $([ -e limcopy.lvx ] && echo yes || echo none)"
cp big1.lvx limbig.lvx
(ulimit -f 9000; $tool copy from.lvx 0 limbig.lvx 9 2>lim.err; echo $? >lim.st)
say "5 copy into a 9.8 MB file under ulimit -f 9000: status, unchanged" "$(cat lim.st), $(cmp -s limbig.lvx big1.lvx && echo yes || echo NO) ($(cat lim.err))"

# 6. SIGKILL during demo and during saves.
mkdir -p kills; left=0 bad=0
for ((r = 0; r < rounds; r++)); do
  $tool demo kills/d$r.lvx 2>/dev/null & pid=$!; sleep 0.00$((RANDOM % 9)); kill -9 $pid 2>/dev/null; wait $pid 2>/dev/null
  if [ -e kills/d$r.lvx ]; then $tool list kills/d$r.lvx >/dev/null 2>&1 || bad=$((bad + 1)); fi
done
say "6 SIGKILL during demo: unreadable level files / temps left" "$bad / $(temps kills) (of $rounds kills)"
cp big1.lvx killed.lvx; bad=0
for ((r = 0; r < rounds; r++)); do
  $tool copy from.lvx 0 killed.lvx $((r % 99)) 2>/dev/null & pid=$!; sleep 0.0$((RANDOM % 5)); kill -9 $pid 2>/dev/null; wait $pid 2>/dev/null
  $tool list killed.lvx >/dev/null 2>&1 && cmp -s <($tool dump killed.lvx 99 2>/dev/null | head -3) <($tool dump big1.lvx 99 | head -3) || bad=$((bad + 1))
done
say "6 SIGKILL during saves: corrupt file / temps left" "$bad / $(temps .) (of $rounds kills into slots 0 to 98; slot 99 must survive)"

# 7. SIGKILL during render (a large picture, about 0.2 s) and during the generator (about 5 ms),
# at random times: each picture or level is whole or not there, and no temporary is left behind.
mkdir -p killpng; cp big1.lvx killpng/; bad=0
for ((r = 0; r < rounds; r++)); do
  $tool render killpng/big1.lvx 5 killpng/p$r.png --cell 64 --grid 2>/dev/null & pid=$!; sleep 0.$((RANDOM % 4))$((RANDOM % 10)); kill -9 $pid 2>/dev/null; wait $pid 2>/dev/null
  if [ -e killpng/p$r.png ]; then python3 -c 'import sys
d = open(sys.argv[1], "rb").read()
assert d[:8] == b"\x89PNG\r\n\x1a\n" and d[-8:-4] == b"IEND"' killpng/p$r.png 2>/dev/null || bad=$((bad + 1)); fi
done
say "7 SIGKILL during render --cell 64: cut pictures / temps left" "$bad / $(temps killpng) (of $rounds kills, $(ls killpng/*.png 2>/dev/null | wc -l) pictures complete)"
mkdir -p killgen; bad=0
for ((r = 0; r < rounds; r++)); do
  "$build/RANDVARN.EXE" TYPE=GAME MAZEY=HIGH STUFF=HIGH ACTORS=MANY NAME=killgen/g$r.lvx NUMLEVELS=1 SEED=$r >/dev/null 2>&1 & pid=$!
  sleep 0.00$((RANDOM % 8)); kill -9 $pid 2>/dev/null; wait $pid 2>/dev/null
  if [ -e killgen/g$r.lvx ]; then $tool list killgen/g$r.lvx >/dev/null 2>&1 || bad=$((bad + 1)); fi
done
say "7 SIGKILL during RANDVARN.EXE: unreadable levels / temps left" "$bad / $(temps killgen) (of $rounds kills, $(ls killgen | wc -l) levels complete)"

# 8. A save with a current folder that cannot be written (or no longer exists).
mkdir gone; cp big1.lvx cwd.lvx
(cd gone && rmdir ../gone && $tool copy "$work/from.lvx" 0 "$work/cwd.lvx" 4 2>&1; echo "status $?") >cwd.out
say "8 save from a removed current folder: output, saved" "$(tr '\n' ' ' <cwd.out), $([ "$($tool list cwd.lvx | sed -n 5p)" = "Demo Hall" ] && echo yes || echo NO)"

# 13. The checker on hostile maps: time and peak memory.
$mk gowalls gowalls.lvx; $mk circles circles.lvx
for f in gowalls circles; do
  echo "killed after 60 s" >t.$f
  timeout 60 /usr/bin/time -f '%e s, %M KB' -o t.$f "$tool" check $f.lvx 0 2>/dev/null | awk 'END { print NR " lines, last: " $0 }' >out.$f
  say "13 check $f: time, peak memory" "$(tail -1 t.$f); $(cat out.$f)"
done

# 14. A header that claims a 1 GB block in a sparse file.
$mk sparse sparse.lvx
/usr/bin/time -f '%e s, %M KB' -o t.sparse "$tool" check sparse.lvx 0 >out.sparse 2>err.sparse
say "14 sparse 1 GB block: disk, time, peak memory" "$(du -k sparse.lvx | cut -f1) KB, $(tail -1 t.sparse) ($(tail -1 out.sparse))"

# 15. Control characters in names.
$mk names names.lvx
say "15 list of names with a newline and an escape: lines, raw ESC" "$($tool list names.lvx | wc -l), $($tool list names.lvx | grep -c $'\x1b')"
