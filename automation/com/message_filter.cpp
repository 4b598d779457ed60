#include "automation/com/message_filter.h"

#include <windows.h>

#include "common/com_object.h"

namespace kestrane::automation::com {

namespace {

constexpr DWORD kRetryAfterMs = 100;

class BusyRetryFilter final : public ComObject<IMessageFilter, IID_IMessageFilter> {
public:
    explicit BusyRetryFilter(DWORD limit_ms) : limit_ms_(limit_ms) {}

    DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) override {
        return SERVERCALL_ISHANDLED;
    }
    // The server is busy: try again shortly while the limit allows, then give up (-1).
    DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK, DWORD elapsed_ms, DWORD reject_type) override {
        if (reject_type == SERVERCALL_RETRYLATER && elapsed_ms < limit_ms_) return kRetryAfterMs;
        return static_cast<DWORD>(-1);
    }
    // Messages keep being handled while a call waits.
    DWORD STDMETHODCALLTYPE MessagePending(HTASK, DWORD, DWORD) override { return PENDINGMSG_WAITDEFPROCESS; }

private:
    DWORD limit_ms_;
};

}  // namespace

ScopedMessageFilter::ScopedMessageFilter(std::chrono::milliseconds busy_limit)
    : filter_(new BusyRetryFilter(static_cast<DWORD>(busy_limit.count()))) {
    registered_ = SUCCEEDED(CoRegisterMessageFilter(filter_, &previous_));
}

ScopedMessageFilter::~ScopedMessageFilter() {
    if (registered_) {
        IMessageFilter* ours = nullptr;
        CoRegisterMessageFilter(previous_, &ours);
        if (ours) ours->Release();
        if (previous_) previous_->Release();
    }
    filter_->Release();
}

}  // namespace kestrane::automation::com
