#!/usr/bin/env bash
# The demo: installs what is missing, builds the exam server and the sample question bank with its
# documents, and starts invigil on that bank. The demo keeps its own settings under build/demo, so
# the user's own invigil settings are left alone, and runs its own copy of invigil from there:
# the program makes its paper folder DATALIST and its score records 成绩记录 beside itself.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake --preset default
# The sample bank and its question documents (written once with the office; kept afterwards).
cmake --build --preset default -j 4 --target invigil samplebank sampledocs

demo="$PWD/build/demo"
mkdir -p "$demo/config/examsystem"
# The demo works on its own copy of the sample bank: the bank check writes flags into the bank
# and cleans its documents, and the build's sample bank stays as the tests expect it.
sample="$PWD/build/samples/bank"
bank="$demo/bank"
if [ ! -f "$bank/obqbpro.mdb" ] || [ "$sample/obqbpro.mdb" -nt "$bank/obqbpro.mdb" ]; then
  rm -rf "$bank"
  cp -r "$sample" "$bank"
fi
cat > "$demo/config/examsystem/invigil.ini" <<INI
[setting]
mdbpath=$bank
INI

echo "invigil: question bank $bank"
echo "invigil: stations connect to this machine's address, TCP port 8888"
# A fresh copy each time, so the demo runs the program just built.
cp -f build/server/invigil "$demo/invigil"

echo "invigil: runs from $demo (DATALIST and 成绩记录 are made there)"
export XDG_CONFIG_HOME="$demo/config"
exec "$demo/invigil" "$@"
