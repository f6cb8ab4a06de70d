# Shared Wine settings for the test runner and the scripts (sourced, POSIX sh).

gh_find_wine() {
    for w in /usr/lib/wine/wine64 "$(command -v wine64 2>/dev/null)" "$(command -v wine 2>/dev/null)"; do
        if [ -n "$w" ] && [ -x "$w" ]; then GH_WINE=$w; break; fi
    done
    for s in /usr/lib/wine/wineserver64 "$(command -v wineserver 2>/dev/null)"; do
        if [ -n "$s" ] && [ -x "$s" ]; then GH_WINESERVER=$s; break; fi
    done
    export GH_WINE GH_WINESERVER
}

gh_wine_env() {
    export WINEPREFIX="$1"
    export WINEARCH=win64
    export WINEDEBUG=-all
    # No HTML or .NET engine can be installed here; without these Wine offers to download them.
    export WINEDLLOVERRIDES="mshtml=;mscoree="
    gh_find_wine
}

# The quick start and the screenshots run Wine in the Korean locale: Wine's own texts (the
# buttons of a message box, the colour dialog) follow the locale it starts in, and a Korean
# Windows also reads text in code page 949. The test prefixes keep the machine's locale.
gh_wine_korean_locale() {
    if ! locale -a 2>/dev/null | grep -qix 'ko_KR\.utf-\?8'; then
        echo "wine: the locale ko_KR.UTF-8 is missing (scripts/setup.sh makes it); Wine's own texts stay English" >&2
        return 0
    fi
    export LC_ALL=ko_KR.UTF-8 LANG=ko_KR.UTF-8
    unset LANGUAGE
}

# Creates the prefix once (safe when several tests start together) and keeps one
# wineserver alive for the whole run, since every Wine start otherwise pays for its own.
# The prefix is marked ready only when every set-up step succeeded within its time; a prefix
# left without the mark (an interrupted or failed set-up) is thrown away and made again.
gh_wine_prefix_setup() {
    prefix=$1
    "$GH_WINESERVER" -k 2>/dev/null
    rm -rf "$prefix" && mkdir -p "$prefix" || return 1
    timeout 300 "$GH_WINE" wineboot -i </dev/null >/dev/null 2>&1 9>&- || { echo "wine: wineboot -i failed or timed out in $prefix" >&2; return 1; }
    timeout 300 "$GH_WINESERVER" -w 9>&- || { echo "wine: the prefix set-up did not settle in $prefix" >&2; return 1; }
    reg_file="$prefix/gh-setup.reg"
    cat > "$reg_file" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\AeDebug]
"Debugger"=""
"Auto"="1"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]
"MS Shell Dlg"="NanumGothic"
"MS Shell Dlg 2"="NanumGothic"
"Tahoma"="NanumGothic"
"Gulim"="NanumGothic"
"Dotum"="NanumGothic"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]
"Tahoma"=hex(7):4e,61,6e,75,6d,47,6f,74,68,69,63,00,00
"MS Shell Dlg"=hex(7):4e,61,6e,75,6d,47,6f,74,68,69,63,00,00
REG
    timeout 120 "$GH_WINE" regedit /S "$reg_file" </dev/null >/dev/null 2>&1 9>&- || { echo "wine: regedit failed in $prefix" >&2; return 1; }
    timeout 300 "$GH_WINESERVER" -w 9>&- || { echo "wine: the registry settings did not settle in $prefix" >&2; return 1; }
    touch "$prefix/.gh-ready"
}

gh_wine_prefix_ready() {
    prefix=$1
    mkdir -p "$(dirname "$prefix")" || return 1
    if [ ! -f "$prefix/.gh-ready" ]; then
        (
            flock 9
            [ -f "$prefix/.gh-ready" ] || gh_wine_prefix_setup "$prefix"
        ) 9>"$prefix.lock" || return 1
    fi
    # Boot once with the server held open, so the programs find the session running and need
    # not each pay for starting it.
    (
        flock 9
        if "$GH_WINESERVER" -p </dev/null >/dev/null 2>&1 9>&-; then
            gh_wine_session_keep "$prefix"
            # wineboot starts what the Run keys name, as Windows does at log-on: a copy of the
            # program that a test, a script or a benchmark ran (with "AutoStart" on) must not
            # start again with the next session.
            # A value that is not there is not a failure (callers may run under "set -e").
            for hive in HKLM HKCU; do
                "$GH_WINE" reg delete "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Run" /v Glyphard /f \
                    </dev/null >/dev/null 2>&1 9>&- || true
            done
            timeout 120 "$GH_WINE" wineboot </dev/null >/dev/null 2>&1 9>&- || true
        fi
    ) 9>"$prefix.lock"
    return 0
}

# A Windows session has its desktop (explorer) and the services running before any program
# starts. Wine starts them from the first program that needs them: the desktop process is
# started by the first window of a program (about 2.5 s) and ends a second after its last user
# is gone, so every program of a script or test run would pay for it again. One idle console
# program holds the session for the server's life: it waits for input from a pipe nobody writes
# to, and ends with the server.
gh_wine_session_keep() {
    session_pipe="$1/.gh-session"
    if [ ! -p "$session_pipe" ]; then
        rm -f "$session_pipe"
        mkfifo "$session_pipe" || return 1
    fi
    "$GH_WINE" cmd.exe /c pause <>"$session_pipe" >/dev/null 2>&1 9>&- &
}

