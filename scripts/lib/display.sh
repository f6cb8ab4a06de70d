# Starts a private X display with a compositing manager (sourced by the scripts).
# Without a compositor X ignores window opacity, and layered windows show as grey boxes.

gh_start_display() {
    local n
    for n in $(seq 90 140); do
        if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then break; fi
    done
    Xvfb ":$n" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
    GH_XVFB_PID=$!
    local i
    for i in $(seq 1 50); do
        if xdpyinfo -display ":$n" >/dev/null 2>&1; then break; fi
        sleep 0.1
    done
    xcompmgr -d ":$n" >/dev/null 2>&1 &
    GH_XCOMPMGR_PID=$!
    export DISPLAY=":$n"
}

gh_stop_display() {
    [ -n "${GH_XCOMPMGR_PID:-}" ] && kill "$GH_XCOMPMGR_PID" 2>/dev/null || true
    [ -n "${GH_XVFB_PID:-}" ] && kill "$GH_XVFB_PID" 2>/dev/null || true
}
