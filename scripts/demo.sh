#!/usr/bin/env bash
# The demo: installs what is missing, builds the exam server and the sample question bank with its
# documents, and starts invigil on that bank. The demo keeps its own settings under build/demo, so
# the user's own invigil settings are left alone.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake --preset default
cmake --build --preset default -j 4 --target invigil samplebank
# The question documents need the office; builds that know how to write them do so here.
if cmake --build --preset default --target help | grep -q '^sampledocs:'; then
  cmake --build --preset default -j 4 --target sampledocs
fi

bank="$PWD/build/samples/bank"
demo="$PWD/build/demo"
mkdir -p "$demo/config/examsystem"
cat > "$demo/config/examsystem/invigil.ini" <<INI
[setting]
mdbpath=$bank
INI

echo "invigil: question bank $bank"
echo "invigil: stations connect to this machine's address, TCP port 8888"
export XDG_CONFIG_HOME="$demo/config"
exec build/server/invigil "$@"
