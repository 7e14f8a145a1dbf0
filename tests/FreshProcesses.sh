#!/usr/bin/env bash
# Runs one test of a test binary in many fresh processes, for what only a process's first
# runs can show; prints the first failing run in full.
# Usage: FreshProcesses.sh BINARY FILTER COUNT
set -u
binary=$1 filter=$2 count=$3
for ((i = 1; i <= count; i++)); do
    if ! "$binary" --gtest_filter="$filter" >/dev/null 2>&1; then
        echo "process $i of $count failed:"
        "$binary" --gtest_filter="$filter"
        exit 1
    fi
done
