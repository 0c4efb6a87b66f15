#!/usr/bin/env bash
# Runs the game binary (the first argument) on input paths that are not script files: each run must stop at
# once with exit code 2 and say what is wrong, never read a device for ever or wait on a FIFO.
set -uo pipefail
game=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkfifo "$folder/fifo"
failures=0

expect_refusal() {
    local message=$1
    shift
    local output status
    output=$(timeout 20 "$game" --headless --frames 1 --data-dir "$folder/data" "$@" 2>&1)
    status=$?
    if [ "$status" -ne 2 ] || [[ "$output" != *"$message"* ]]; then
        echo "FAIL: skyraid $*: exit $status (want 2), output: $output" >&2
        failures=$((failures + 1))
    fi
}

expect_refusal "skyraid: /dev/zero is not a regular file" --input /dev/zero
expect_refusal "skyraid: /dev/urandom is not a regular file" --input /dev/urandom
expect_refusal "skyraid: $folder/fifo is not a regular file" --input "$folder/fifo"
expect_refusal "skyraid: $folder is not a regular file" --input "$folder"
expect_refusal "skyraid: open $folder/missing.txt: No such file or directory" --input "$folder/missing.txt"
printf '1 press Start_button\n2 hover\n' >"$folder/broken.txt"
expect_refusal "skyraid: $folder/broken.txt: line 2: unknown verb 'hover'" --input "$folder/broken.txt"
head -c $((16 * 1024 * 1024 + 1)) /dev/zero | tr '\0' '#' >"$folder/huge.txt"
expect_refusal "skyraid: $folder/huge.txt is larger than 16777216 bytes" --input "$folder/huge.txt"
printf '1 press Start_button\n' >"$folder/start.txt"
expect_refusal "--autopilot and --input cannot be used together" --autopilot --input "$folder/start.txt"
expect_refusal "skyraid: cannot write $folder/missing/run.rec" --record "$folder/missing/run.rec"
printf '0 seed 1\n4 step 0.02\n4 step 0.03\n' >"$folder/steps.txt"
expect_refusal "skyraid: $folder/steps.txt: line 3: frame 4 has two steps" --input "$folder/steps.txt"

exit $((failures > 0))
