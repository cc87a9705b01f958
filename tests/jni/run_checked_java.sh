#!/usr/bin/env bash
# Runs a java command line (with -Xcheck:jni) and fails when it fails or when the JNI checks
# printed a "WARNING in native method" (HotSpot prints them on stdout, or on stderr with
# -XX:+DisplayVMOutputToStderr: both streams are searched).
set -u
out="$(mktemp)"
err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT
"$@" >"$out" 2>"$err"
rc=$?
cat "$out"
cat "$err" >&2
if grep -q "WARNING in native method" "$out" "$err"; then
    echo "FAILED: the JNI checks printed warnings (see above)"
    exit 1
fi
if grep -q "FATAL ERROR in native method" "$out" "$err"; then
    echo "FAILED: the JNI checks stopped the VM (see above)"
    exit 1
fi
exit "$rc"
