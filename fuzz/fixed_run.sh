#!/bin/sh
# One fuzzer as the test pass runs it: its seed corpus and regression inputs replayed, then a
# fixed number of inputs from a fixed seed, never a time budget, so that the result does not
# depend on the machine's speed. Everything it writes goes to a work folder made afresh, so that
# no run's findings change the next run.
#
#   fixed_run.sh FUZZER NAME SOURCE_DIR WORK_DIR RUNS SEED
#
# Ends with one line of what the run reached; runs of the same inputs print the same line.
set -u
fuzzer=$1 name=$2 source=$3 work=$4 runs=$5 seed=$6

rm -rf "$work"
mkdir -p "$work/corpus" "$work/seeds" || exit 1

# The seeds in one fixed order (a folder's listing order differs between file systems), copied
# under names of one length: the fuzzer keeps their names on its heap, and the heap's layout
# decides branches of the code under test (string copies test whether their source overlaps).
list=
number=0
find "$source/corpus/$name" "$source/regressions/$name" -type f ! -name '.*' 2>/dev/null | LC_ALL=C sort \
    >"$work/seeds.names"
while IFS= read -r file; do
    number=$((number + 1))
    seedName=$(printf 'seeds/%05d' "$number")
    cp "$file" "$work/$seedName" || exit 1
    list="$list${list:+,}$seedName"
done <"$work/seeds.names"
if [ "$number" -eq 0 ]; then
    echo "fuzz $name: no seed inputs in $source/corpus/$name" >&2
    exit 1
fi
printf '%s' "$list" >"$work/seeds.list"
ln -s "$fuzzer" "$work/fuzzer" || exit 1

# For the same reason: fixed addresses, relative paths from the work folder and a fixed
# environment. Compares are not fed back into the mutations (-use_cmp=0): their values hold
# addresses, which differ between builds.
fixed_addresses=
if setarch "$(uname -m)" -R true 2>/dev/null; then fixed_addresses="setarch $(uname -m) -R"; fi
(
    cd "$work" &&
    exec env -i PATH=/usr/bin:/bin ASAN_OPTIONS="${ASAN_OPTIONS:-}" $fixed_addresses ./fuzzer corpus \
        -seed_inputs=@seeds.list -runs="$runs" -seed="$seed" -use_cmp=0 -reload=0 -timeout=60 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=./
) >"$work/log" 2>&1
status=$?
if [ "$status" -ne 0 ]; then
    cat "$work/log"
    echo "fuzz $name: FAILED (exit $status); the input is in $work/ (seeds/ numbers the replayed" \
         "inputs in name order); once mended, keep it in fuzz/regressions/$name/"
    exit "$status"
fi

done_line=$(grep 'DONE ' "$work/log" | tail -n 1)
new_units=$(sed -n 's/^stat::new_units_added: *//p' "$work/log")
executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")
reached=$(echo "$done_line" | sed -n 's/.*\(cov: [0-9]* ft: [0-9]* corp: [^ ]* lim: [0-9]*\).*/\1/p')
echo "fuzz $name: seed $seed, $executed inputs, $reached, new units $new_units"
