#pragma once
// While it lives, calls that a busy server rejects (SERVERCALL_RETRYLATER) are retried by
// COM itself, every tenth of a second, for at most the given time; then they fail. Needs
// a single-threaded apartment on this thread; does nothing in another.
#include <objidl.h>

#include <chrono>

namespace kestrane::automation::com {

class ScopedMessageFilter {
public:
    explicit ScopedMessageFilter(std::chrono::milliseconds busy_limit);
    ~ScopedMessageFilter();
    ScopedMessageFilter(const ScopedMessageFilter&) = delete;
    ScopedMessageFilter& operator=(const ScopedMessageFilter&) = delete;

private:
    IMessageFilter* filter_ = nullptr;
    IMessageFilter* previous_ = nullptr;
    bool registered_ = false;
};

}  // namespace kestrane::automation::com
