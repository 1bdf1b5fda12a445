# Sourced by every script that runs Wine: the environment of a private,
# unattended 32-bit prefix. The caller sets WINEPREFIX.
#
# Code page 1252 for the -A functions: Wine derives it from the locale, so
# the locale is pinned. Mono and Gecko are never installed into a prefix.
export WINEARCH=win32
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES='mscoree,mshtml='
export LANG=C.UTF-8 LC_ALL=C.UTF-8
