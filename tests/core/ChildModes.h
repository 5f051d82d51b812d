#pragma once

#include <optional>

namespace orvella::testing {

// When argv names a child job, runs it and returns its exit code; otherwise nullopt.
//   --child-write-loop PATH            writes two alternating values forever
//   --child-write-as-nobody PATH VALUE writes once as the unprivileged user "nobody" when run as root
//   --child-write-limited PATH VALUE N writes once with the process's file-size limit at N bytes
//   --child-refresh-as-nobody FOLDER LAST-PERIOD TODAY
//                                      starts up in FOLDER and refreshes once (dates in ISO 8601, en_US),
//                                      as "nobody" when run as root; prints the week shown
// Exit codes: 0 written, 3 the write raised an error (its message on standard output).
std::optional<int> runChildMode(int argc, char** argv);

} // namespace orvella::testing
