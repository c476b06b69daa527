# Sourced by the display tests: the program's main window as xwininfo sees it.

# The id of the main window (titled by the product name), empty when it has
# no X window yet.
window_id() { xwininfo -root -tree 2>/dev/null | grep '"HDR Quorbel Pro' | grep -o '0x[0-9a-f]*' | head -1; }
map_state() {
  local id; id="$(window_id)"
  [ -n "$id" ] && xwininfo -id "$id" | sed -n 's/.*Map State: //p' || echo "none"
}
window_title() {
  local id; id="$(window_id)"
  [ -n "$id" ] && xwininfo -id "$id" | sed -n 's/^xwininfo: Window id: 0x[0-9a-f]* "\(.*\)"$/\1/p'
}
