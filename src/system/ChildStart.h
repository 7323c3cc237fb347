// The parts of fork-and-exec that every child start shares: argv, signals, descriptors.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace vemra::child {

// The argv array of `args` (pointers into the strings, ending with nullptr);
// made before the fork, since the child may not allocate.
std::vector<char*> argvOf(const std::vector<std::string>& args);

// Upper bound for the descriptor loop used where close_range() is missing;
// taken before the fork because the child may only make async-signal-safe calls.
int descriptorLimit();

// In the child (async-signal-safe): every handler back to the default.
void resetSignalHandlers();
// In the child: closes every descriptor from 3 up.
void closeDescriptorsAbove2(int fdLimit);
// In the child, last before exec: no signal blocked.
void unblockSignals();

// Forks with every signal blocked, so the parent's handlers never run in the
// child before it has reset them; the parent's mask is restored afterwards.
// `child` runs in the child and ends it with exec or _exit (a return ends
// the child with status 127). Returns the child's pid, or -1.
pid_t forkWithSignalsBlocked(void (*child)(void*), void* data);

template <class Child>
pid_t forkBlocked(Child&& child) {
    return forkWithSignalsBlocked([](void* c) { (*static_cast<Child*>(c))(); }, &child);
}

}  // namespace vemra::child
