#!/bin/sh
# Runs a command inside a private D-Bus session with a gnome-keyring of its own, in a throw-away
# home folder, so that a test can use a real Secret Service without touching the user's keyring.
# The throw-away keyring is created and unlocked with a fixed test passphrase; it holds nothing
# but test entries and is deleted on exit. Exits 77 (skipped) when no keyring can be started.
set -eu
if ! command -v dbus-run-session >/dev/null || ! command -v gnome-keyring-daemon >/dev/null; then
    echo "dbus-run-session or gnome-keyring-daemon missing: Secret Service test skipped"
    exit 77
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
mkdir -p "$home/data/keyrings" "$home/cache"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run" PORTICO_PRIVATE_SECRET_SERVICE=1
exec dbus-run-session -- sh -c '
    printf "portico-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 77
    exec "$@"' sh "$@"
