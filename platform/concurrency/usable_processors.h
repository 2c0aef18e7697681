// How many processors this thread may run on.
#pragma once

namespace tessaline {

// Fewer than the machine has where the process is bound to some of them (by taskset, a
// container's share of the processors, a job object), which std::thread::hardware_concurrency
// does not tell. At least 1.
unsigned usableProcessors();

}  // namespace tessaline
