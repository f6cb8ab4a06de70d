# Starts a private X display with a compositing manager (sourced by the scripts).
# Without a compositor X ignores window opacity, and layered windows show as grey boxes.
#
# Xvfb picks the display number itself (-displayfd), so two runs on one machine never race
# for the same number. A display or compositor that does not come up is an error, not a
# silent fallback: window tests on a broken display fail in confusing ways.

gh_start_display() {
    local fifo number i
    fifo=$(mktemp -u "${TMPDIR:-/tmp}/gh-display.XXXXXX")
    mkfifo "$fifo" || return 1
    Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    GH_XVFB_PID=$!
    # The read ends with the number Xvfb writes, or with end-of-file when Xvfb dies first.
    number=$(timeout 30 head -n 1 "$fifo" 2>/dev/null)
    rm -f "$fifo"
    if [ -z "$number" ] || ! kill -0 "$GH_XVFB_PID" 2>/dev/null; then
        echo "display: Xvfb did not start (is the xvfb package installed?)" >&2
        gh_stop_display
        return 1
    fi
    export DISPLAY=":$number"
    for i in $(seq 1 100); do
        if xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then break; fi
        sleep 0.1
    done
    if ! xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then
        echo "display: Xvfb on $DISPLAY does not answer" >&2
        gh_stop_display
        return 1
    fi
    xcompmgr -d "$DISPLAY" >/dev/null 2>&1 &
    GH_XCOMPMGR_PID=$!
    # A compositor announces itself by owning the selection _NET_WM_CM_S0.
    for i in $(seq 1 100); do
        if gh_display_composited; then return 0; fi
        if ! kill -0 "$GH_XCOMPMGR_PID" 2>/dev/null; then break; fi
        sleep 0.1
    done
    echo "display: the compositor xcompmgr did not come up on $DISPLAY" >&2
    gh_stop_display
    return 1
}

gh_display_composited() {
    python3 - "$DISPLAY" <<'PY' 2>/dev/null
import ctypes, ctypes.util, sys
x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XGetSelectionOwner.restype = ctypes.c_ulong
d = x.XOpenDisplay(sys.argv[1].encode())
if not d:
    sys.exit(1)
sys.exit(0 if x.XGetSelectionOwner(d, x.XInternAtom(d, b"_NET_WM_CM_S0", 0)) else 1)
PY
}

gh_stop_display() {
    [ -n "${GH_XCOMPMGR_PID:-}" ] && kill "$GH_XCOMPMGR_PID" 2>/dev/null || true
    [ -n "${GH_XVFB_PID:-}" ] && kill "$GH_XVFB_PID" 2>/dev/null || true
    GH_XCOMPMGR_PID=
    GH_XVFB_PID=
}
