#!/usr/bin/env bash
# Requests per second and latency of the development service under load, over loopback.
#   bench/service-load.sh [BUILD_DIR] [CLIENTS...]     default: build/release, 1 and 32 clients
# Starts the service's own binary on a free port with a scratch database and certificate (its log
# goes to a file, as with scripts/run), then runs bench/service_load for 10 s per client count
# (SECONDS_PER_RUN to change it), and counts the connections the kernel dropped because the service's
# listen queue was full (a machine-wide counter, so other programs' overflows count too).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build=${1:-$root/build/release}
shift || true
counts=("$@")
((${#counts[@]})) || counts=(1 32)

work=$(mktemp -d)
service=""
trap '[[ -n $service ]] && kill "$service" 2>/dev/null; rm -rf "$work"' EXIT
"$root/scripts/make-dev-cert" "$work/cert" >/dev/null
"$build/tools/devservice/nimbora_devservice" --port 0 --db "$work/service.sqlite" \
  --cert "$work/cert/server.pem" --key "$work/cert/server-key.pem" >"$work/service.log" 2>&1 &
service=$!
port=""
for _ in $(seq 100); do
  port=$(sed -n 's|^nimbora_devservice listening on https://127.0.0.1:\([0-9]*\)/.*|\1|p' "$work/service.log")
  [[ -n $port ]] && break
  sleep 0.1
done
[[ -n $port ]] || { cat "$work/service.log" >&2; exit 1; }

listen_overflows() {
  awk '$1 == "TcpExt:" { if (!column) { for (i = 2; i <= NF; i++) if ($i == "ListenOverflows") column = i }
                         else print $column }' /proc/net/netstat
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
for clients in "${counts[@]}"; do
  before=$(listen_overflows)
  "$build/bench/service_load" --port "$port" --ca "$work/cert/ca.pem" --clients "$clients" \
    --seconds "${SECONDS_PER_RUN:-10}" || status=1
  echo "listen overflows: $(($(listen_overflows) - before))"
done
exit $status
