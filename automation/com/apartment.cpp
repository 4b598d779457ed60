#include "automation/com/apartment.h"

#include <objbase.h>

#include "automation/automation_error.h"
#include "automation/com/com_error.h"

namespace kestrane::automation::com {

namespace {

struct ThreadApartment {
    HRESULT code = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Each successful join (S_FALSE too) is balanced by one leave.
    ~ThreadApartment() {
        if (SUCCEEDED(code)) CoUninitialize();
    }
};

}  // namespace

void join_apartment() {
    thread_local ThreadApartment apartment;
    // A thread already in the multi-threaded apartment works there (without the filter).
    if (FAILED(apartment.code) && apartment.code != RPC_E_CHANGED_MODE)
        throw AutomationError(failure_reason("启动 COM", apartment.code));
}

}  // namespace kestrane::automation::com
