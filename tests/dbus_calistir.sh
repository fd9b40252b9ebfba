#!/usr/bin/env bash
# Runs a command on a private D-Bus session bus of its own (dbus-run-session), which ends with it:
# tests of the program's session bus services never see or touch the user's bus.
set -u
exec dbus-run-session -- "$@"
