# Helpers of the end-to-end runs, sourced by them right after they take their build folder:
#
#   source "$(dirname "$0")/lib.sh"
#   in_xvfb "import compare" "$@"    # the tools the run needs beside Xvfb, xauth and xdotool
#   make_work varn-e2e               # the work folder $work, removed at the end with the editor
#
# Every step waits for what it needs (a window, a menu popup, a title, a finished picture) instead of
# a fixed time, so the runs hold on a loaded machine; VARN_E2E_WAIT seconds at most for each.
wait_limit=${VARN_E2E_WAIT:-60}
run_name=$(basename "$0" .sh)

# Runs the script again in an X server of its own unless it already runs in one: in_xvfb TOOLS ARGS...
# The server picks its own free display number (-displayfd) and says it once it takes connections;
# a number picked by looking for lock files, as xvfb-run -a does, can be taken by a server this
# machine cannot see, and the editor then meets a stranger's display.
in_xvfb() {
  local tools=$1 tool attempt rc
  shift
  [ -n "${VARN_E2E_INNER:-}" ] && return 0
  for tool in Xvfb xauth xdotool $tools; do
    if ! command -v "$tool" >/dev/null; then
      echo "$run_name: $tool is missing (scripts/install-deps.sh installs it)" >&2
      exit 1
    fi
  done
  xdir=$(mktemp -d /tmp/varn-x-XXXXXX)
  xvfb_pid=
  # The server is waited for when it ends, so its clean-up (its sockets) is over before the next
  # run's server looks for a free display.
  trap 'stop_xvfb; rm -rf "$xdir"' EXIT
  trap 'exit 1' INT TERM
  # A server that ends or cannot be reached right after it named its display is started again.
  for attempt in 1 2 3; do
    start_xvfb && break
    echo "$run_name: Xvfb did not start (attempt $attempt):" >&2
    sed 's/^/  xvfb: /' "$xdir/xvfb.log" >&2
    stop_xvfb
    [ "$attempt" = 3 ] && exit 1
  done
  DISPLAY=":$number" XAUTHORITY="$xdir/auth" VARN_E2E_INNER=1 bash "$0" "$@"
  rc=$?
  if [ "$rc" != 0 ]; then
    sed 's/^/  xvfb: /' "$xdir/xvfb.log" >&2
  fi
  exit $rc
}
start_xvfb() {
  local cookie
  cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  # The server takes every cookie in the file whatever display it names; the clients look for theirs.
  : >"$xdir/auth"
  : >"$xdir/display"
  xauth -q -f "$xdir/auth" add :0 . "$cookie"
  # -noreset: the server stays as it is between the run's clients instead of starting over when
  # the last one leaves (and reading its cookies again) while the next one connects.
  Xvfb -displayfd 3 -auth "$xdir/auth" -noreset -nolisten tcp -screen 0 1280x1024x24 \
    3>"$xdir/display" >"$xdir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  number_given() { [ "$(wc -l <"$xdir/display")" -ge 1 ] || ! kill -0 "$xvfb_pid" 2>/dev/null; }
  wait_for number_given && kill -0 "$xvfb_pid" 2>/dev/null || return 1
  number=$(head -1 "$xdir/display")
  xauth -q -f "$xdir/auth" add ":$number" . "$cookie"
  # The display answers with our cookie, and it is our server that answers.
  answers() { DISPLAY=":$number" XAUTHORITY="$xdir/auth" xdotool getdisplaygeometry >/dev/null 2>&1; }
  answers && kill -0 "$xvfb_pid" 2>/dev/null
}
stop_xvfb() {
  [ -n "$xvfb_pid" ] || return 0
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
}

# Makes the work folder $work (/tmp/PREFIX-XXXXXX) with the home and XDG folders of everything the
# run starts in it ($work/home, config, data, state, cache); at the end the editor started as
# $editor_pid is killed (with $finish_signal, TERM unless the run says otherwise) and the folder
# removed.
make_work() {
  work=$(mktemp -d "/tmp/$1-XXXXXX")
  mkdir "$work/home" "$work/config" "$work/data" "$work/state" "$work/cache"
  export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
  export XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache"
  editor_pid=
  trap finish EXIT
}
finish() {
  [ -n "$editor_pid" ] && kill "-${finish_signal:-TERM}" "$editor_pid" 2>/dev/null
  rm -rf "$work"
}

# Starts the editor (the program and its arguments) in the work folder on the run's X server, its
# output in editor.log (or $editor_log.log); $editor_pid is its pid.
start_editor() {
  (cd "$work" && QT_QPA_PLATFORM=xcb exec "$@") >"$work/${editor_log:-editor}.log" 2>&1 &
  editor_pid=$!
}

# Leaves through File, Exit, answering No when the editor asks about the unsaved map.
exit_without_saving() {
  local question
  menu_item "$main" f e
  question=$(wait_window '^Tessellor$') || fail "the question about the unsaved map did not come"
  focus "$question"
  xdotool key alt+n
  wait_ended "$editor_pid" || fail "the editor did not end after File, Exit"
  editor_pid=
}

# Says what went wrong, with what the editor wrote (editor*.log in the work folder), and stops.
fail() {
  local log
  echo "$run_name: $*" >&2
  xdotool getdisplaygeometry >/dev/null 2>&1 || echo "$run_name: the display $DISPLAY does not answer now" >&2
  for log in "$work"/editor*.log; do
    [ -f "$log" ] && sed "s/^/  $(basename "$log" .log): /" "$log" >&2
  done
  exit 1
}

# Waits until the command succeeds; gives up at once when the editor it waits on has ended. The
# editor may end while the command runs, and its end may be what the command waits for (or what made
# the command's condition come true), so the command is asked once more after the end is seen.
wait_for() {
  local until=$(( $(date +%s) + wait_limit ))
  until "$@"; do
    [ "$(date +%s)" -lt "$until" ] || return 1
    if [ -n "${editor_pid:-}" ] && ! kill -0 "$editor_pid" 2>/dev/null; then
      "$@" && return 0
      echo "$run_name: the editor has ended" >&2
      return 1
    fi
    sleep 0.05
  done
}

# Prints the id of a visible window whose title matches.
visible_window() {
  xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 | grep .
}

# Waits for a visible window whose title matches; prints its id.
wait_window() {
  wait_for visible_window "$1"
}

# Waits until the title of the window is exactly the text.
has_title() {
  [ "$(xdotool getwindowname "$1" 2>/dev/null)" = "$2" ]
}
wait_title() {
  wait_for has_title "$1" "$2" || fail "the title never became '$2' (it is '$(xdotool getwindowname "$1")')"
}

# Gives the keyboard to the window.
focus() {
  timeout "$wait_limit" xdotool windowfocus --sync "$1" 2>/dev/null || true
}

# The editor's visible windows, one id a line.
editor_windows() {
  xdotool search --onlyvisible --class '^VARNMD$' 2>/dev/null | sort
}

# Opens a menu of the window by its mnemonic, waits for its popup (a window of the editor's that was
# not there before), then presses the keys that pick the item: menu_item WINDOW LETTER KEY...
menu_item() {
  local wnd=$1 letter=$2 before
  shift 2
  focus "$wnd"
  before=$(editor_windows)
  xdotool key "alt+$letter"
  popup_open() { comm -13 <(echo "$before") <(editor_windows) | grep -q .; }
  wait_for popup_open || fail "the menu alt+$letter did not open"
  xdotool key "$@"
}

# Waits until the window's picture stays the same from one look to the next, then keeps it in FILE.
steady_picture() {
  local wnd=$1 file=$2
  settled() {
    import -window "$wnd" "$file.next.png" 2>/dev/null || return 1
    if [ -f "$file" ] && [ "$(compare -metric AE "$file" "$file.next.png" null: 2>&1 | cut -d' ' -f1)" = 0 ]; then
      rm -f "$file.next.png"
      return 0
    fi
    mv "$file.next.png" "$file"
    sleep 0.2
    return 1
  }
  rm -f "$file"
  wait_for settled || fail "the picture of window $wnd never settled"
}

# Waits until the process has ended. Its own loop: wait_for gives up when the editor ends, which is
# what this waits for.
wait_ended() {
  local until=$(( $(date +%s) + wait_limit ))
  while kill -0 "$1" 2>/dev/null; do
    [ "$(date +%s)" -lt "$until" ] || return 1
    sleep 0.05
  done
}

# Takes the first map of the Map List window (LIST, or the one this waits for) with Enter; main is
# the main window once its title names the level file $level: open_first_map [LIST]
open_first_map() {
  local list=${1:-}
  [ -n "$list" ] || list=$(wait_window '^Map List$') || fail "the map list did not open"
  focus "$list"
  xdotool key Return
  main=$(wait_window "^Tessellor - ") || fail "no main window"
  wait_title "$main" "Tessellor - $level"
}

# Picks a tile from the palette: its pictures are 16 pixels square, 18 a row; this is the fourth of
# the second row. Once the click is taken the palette repaints and its caption names the chosen
# tile, kept in tile.
pick_palette_tile() {
  local palette caption
  palette=$(wait_window '^(Tile Pallette|BG |FG )') || fail "no palette window"
  eval "$(xdotool getwindowgeometry --shell "$palette")"
  xdotool mousemove --sync $((X + 3 * 16 + 8)) $((Y + 16 + 8))
  xdotool click 1
  picked() {
    caption=$(xdotool getwindowname "$palette")
    tile=$(echo "$caption" | sed -n 's/^BG \([0-9]*\) : .*/\1/p')
    [ -n "$tile" ] && [ "$tile" -gt 0 ]
  }
  wait_for picked || fail "the palette did not pick a background tile (caption '$caption')"
}

# Draws the tile in the middle of the main window, which the map editing window fills between the
# bars, and waits for the title to say the map is modified.
draw_in_middle() {
  eval "$(xdotool getwindowgeometry --shell "$main")"
  xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  xdotool click 1
  wait_title "$main" "Tessellor - $level*"
}

# File, Save of a map that has errors and no name: Yes to the question about the errors, the name
# typed into the Map Name dialog, and the title without its star once the file is written.
save_naming_map() {
  local question name
  menu_item "$main" f s
  question=$(wait_window '^Tessellor$') || fail "the error question did not come"
  focus "$question"
  xdotool key alt+y
  name=$(wait_window '^Map Name$') || fail "the map name dialog did not come"
  focus "$name"
  xdotool key ctrl+a
  xdotool type "$1"
  xdotool key Return
  wait_title "$main" "Tessellor - $level"
}

# Waits for the Map List of a start, answering the association question with KEY (alt+y, alt+n)
# should it come first; list is the Map List window: map_list_answering KEY
map_list_answering() {
  local key=$1
  list_or_question() {
    list=$(visible_window '^Map List$') && return 0
    local q
    q=$(visible_window '^Tessellor$') && { focus "$q"; xdotool key "$key"; }
    return 1
  }
  wait_for list_or_question || fail "the map list did not open"
}

# A start without the file association asks whether to take it; No leaves the desktop alone.
decline_association() {
  local question
  question=$(wait_window '^Tessellor$') || fail "the association question did not come"
  focus "$question"
  xdotool key alt+n
}
