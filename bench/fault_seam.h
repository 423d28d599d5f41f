// The two-program fault seam of qiv-bench: a chosen write step pauses, fails or ends the program.
#pragma once

namespace qiv::bench {

// Reads QIV_BENCH_FAULT, "ACTION:STEP:COUNT", and hooks the COUNTth pass of
// the write step STEP (faults::pass: "rename", "write", "delete", "open",
// "install", ...). ACTION is
//   pause  create QIV_BENCH_RENDEZVOUS/reached, then wait until
//          QIV_BENCH_RENDEZVOUS/go appears (at most two minutes) and go on;
//   fail   the step fails as an I/O error would;
//   failfrom  that pass and every later one fail (a folder that can never
//          be listed, a disk that stays broken);
//   exit   the program ends at once (exit code 9), as a kill would end it.
// Tests use it to make two programs meet at a known moment. Nothing is
// hooked when the variable is not set; a malformed one is said and ignored.
void installFaultSeam();

} // namespace qiv::bench
