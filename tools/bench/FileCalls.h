#pragma once
// Counts this process's calls that open a file or look one up by name (open, fopen, stat, access, opendir
// and their kin), whoever makes them: the benchmark's own definitions of those C library functions stand in
// front of the library's, count, and hand each call on. No tracer is needed, so the figure comes from the
// same run as the times.

namespace pellimor::bench {

long long FileCalls();

}  // namespace pellimor::bench
