// Independent pieces of the data set, made side by side.
#pragma once

#include <functional>
#include <vector>

namespace Standin {

// Runs every job, each once, on as many threads as this process may use (its CPU affinity, so a run pinned
// to two cores uses two); true when every job returned true. The jobs must touch nothing in common but
// what is locked.
bool RunJobs(const std::vector<std::function<bool()>>& theJobs);

}  // namespace Standin
