#pragma once
// Runs independent jobs on every core this process may use (its CPU affinity, so `taskset -c 0,1`
// gives two workers). Jobs are numbered; each worker takes the next number until a job says stop
// or the numbers run out, so the order in which jobs finish is not fixed: callers that need
// repeatable results make each job's result depend on its number alone.
#include <functional>

namespace pw {

/// Cores this process may run on (at least 1).
int UsableCores();

/// Calls job(i) for i = 0, 1, ... on `workers` threads (UsableCores() when 0) until job returns
/// false or `count` jobs were taken (count < 0: no bound). Returns when every worker is done.
void RunWorkers(long count, int workers, const std::function<bool(long)>& job);

}  // namespace pw
