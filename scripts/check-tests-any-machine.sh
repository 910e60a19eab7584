#!/bin/sh
# The tests' verdicts hold on any machine: fast or slow, one core or many, run by root
# or by a plain user, from a checkout in any folder. Prints each line that breaks one of
# these rules and fails when there is one:
# - only tests/support/OtherUser.h changes the user a test acts as, so that a program
#   run as the test user is started through startAsTestUser, which first puts it where
#   that user can run it, and the folders handed to that user are made where it can
#   reach them;
# - files to look at go into testOutputFolder() (a folder of this checkout alone), and
#   scratch files into a temporary folder of the test's own, never into a fixed folder
#   that other users and checkouts on the machine write too;
# - no test waits a fixed time for what the program does: waits go through
#   tests/support/qt/EventWait.h (until it has happened), a process is waited for
#   without a limit (-1), a timer that looks for a window looks again until it is up.
set -eu
cd "$(dirname "$0")/.."
status=0
report() { # what is wrong, the offending lines
    if [ -n "$2" ]; then
        echo "$1:"
        echo "$2"
        status=1
    fi
}
sources() { grep -rnE "$1" tests --include='*.h' --include='*.cpp' | grep -vE "^($2):" || true; }

report "a test changes its user outside tests/support/OtherUser.h" \
    "$(sources '\b(setuid|seteuid|setreuid|setresuid|setgid|setegid|setregid|setgroups)[[:space:]]*\(|setpriv|runuser' \
        'tests/support/OtherUser.h')"
report "a test writes into a folder other users and checkouts share (use testOutputFolder() or a temporary folder)" \
    "$(sources 'QDir::temp\(\)|QDir::tempPath\(\)|"/tmp/corvalis-[^X"]*"' '')"
report "a test waits a fixed time (use tests/support/qt/EventWait.h)" \
    "$(sources 'qWait\(|QTRY_|\.wait\([0-9]|sleep_for|usleep\(' 'tests/support/qt/EventWait.h')"
report "a test waits for a process a fixed time (wait with -1)" \
    "$(sources 'waitFor(Started|Finished|ReadyRead|BytesWritten)\(([^-)]|\))' '')"
exit $status
