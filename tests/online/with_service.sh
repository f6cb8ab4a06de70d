#!/bin/sh
# Runs a command with the local service listening on a free port of 127.0.0.1.
# Usage: with_service.sh SERVICE DATA COMMAND [ARGS...]
# The command finds the service's address in GH_SERVICE_URL (Wine passes it through to the
# Windows program) and its data folder in GH_SERVICE_DATA. The service stops with the command.
service=$1
data=$2
shift 2
if [ ! -x "$service" ] || [ ! -f "$data/accounts.txt" ]; then
    echo "with_service: $service or $data is missing; build the host preset's glyphard-service and service-data" >&2
    exit 1
fi
log=$(mktemp) || exit 1
"$service" --port 0 --data "$data" >"$log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -f "$log"' EXIT
trap 'exit 143' INT TERM
line=""
for _ in $(seq 1 200); do
    line=$(head -n 1 "$log")
    case "$line" in listening*) break ;; esac
    if ! kill -0 "$pid" 2>/dev/null; then break; fi
    sleep 0.05
done
case "$line" in
    listening*) ;;
    *) echo "with_service: the service did not start:" >&2; cat "$log" >&2; exit 1 ;;
esac
GH_SERVICE_URL=${line#listening }
GH_SERVICE_DATA=$(cd "$data" && pwd)
export GH_SERVICE_URL GH_SERVICE_DATA
"$@"
status=$?
if [ "$status" -ne 0 ]; then
    echo "with_service: requests the service saw:" >&2
    tail -n 40 "$log" >&2
fi
exit "$status"
