#!/bin/sh
# scripts/install-deps with every package missing, run by root and by a user with and without sudo: a user
# without sudo is told to run it once as root, and nothing is installed; apt-get and sudo here are stand-ins.
#   install_deps_test.sh <source folder>
set -eu
script="$1/scripts/install-deps"
failures=0

# One run: the user id `id -u` gives, whether sudo is there, then what must hold.
check() {
  uid=$1 sudo=$2 want_status=$3 want_apt=$4 want_text=$5
  bin=$(mktemp -d)
  # Only the commands the script may use are found: bash and grep as they are, the rest stand-ins.
  ln -s "$(command -v bash)" "$bin/bash"
  ln -s "$(command -v grep)" "$bin/grep"
  printf '#!/bin/sh\necho %s\n' "$uid" > "$bin/id"
  printf '#!/bin/sh\nexit 1\n' > "$bin/dpkg-query"
  printf '#!/bin/sh\necho "$*" >> "%s/apt-get-ran"\n' "$bin" > "$bin/apt-get"
  if [ "$sudo" = yes ]; then
    printf '#!/bin/sh\necho sudo >> "%s/apt-get-ran"\nexec "$@"\n' "$bin" > "$bin/sudo"
  fi
  chmod +x "$bin"/*
  status=0
  output=$(PATH="$bin" "$script" 2>&1) || status=$?
  ran=no
  [ -e "$bin/apt-get-ran" ] && ran=yes
  case=" (uid $uid, sudo $sudo)"
  if [ "$want_status" = 0 ] && [ "$status" -ne 0 ]; then
    echo "FAIL$case: exit $status: $output"; failures=$((failures + 1))
  elif [ "$want_status" != 0 ] && [ "$status" -eq 0 ]; then
    echo "FAIL$case: exit 0: $output"; failures=$((failures + 1))
  fi
  if [ "$ran" != "$want_apt" ]; then
    echo "FAIL$case: apt-get ran: $ran, wanted $want_apt"; failures=$((failures + 1))
  fi
  if [ -n "$want_text" ] && ! printf '%s' "$output" | grep -qF -- "$want_text"; then
    echo "FAIL$case: says no \"$want_text\": $output"; failures=$((failures + 1))
  fi
  rm -rf "$bin"
}

check 0 no 0 yes ""
check 1000 yes 0 yes ""
check 1000 no 1 no "once as root"
check 1000 no 1 no "su -c $script"

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "install-deps: 4 cases hold"
