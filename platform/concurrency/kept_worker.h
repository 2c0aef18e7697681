// One worker thread that the process keeps for runAlongside. A search runs several pieces of
// work alongside others within a few tens of milliseconds, where starting a thread for each, or
// waking one that sleeps, costs a sizeable share: the kept worker watches for the next piece
// for a while after each one instead.
#pragma once

namespace tessaline::kept_worker {

// A piece of work: a function and what it works on.
struct Job {
    void (*run)(void* context);
    void* context;
};

// Starts the job on the kept worker and returns true; false, starting nothing, when the worker
// is busy with another job (of another caller, or of a caller's caller) or cannot be started.
bool start(Job job);
// After start returned true: waits until that job has ended.
void wait();

}  // namespace tessaline::kept_worker
