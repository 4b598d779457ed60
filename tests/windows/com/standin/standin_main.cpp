// The stand-in word processor: a local COM server for "Word.Application" that logs every
// call made on its objects. Started by COM with -Embedding it serves one client (a new
// process for every instance, as Word does) and runs until asked to quit. Started with
// /user it plays a Word the user opened: it serves no one; with /user-shared it also
// takes every client that asks for the class.
#include <windows.h>
#include <objbase.h>

#include <cwchar>
#include <string>

#include "standin_log.h"
#include "standin_names.h"
#include "standin_objects.h"

namespace {

using namespace kestrane::test::standin;

class Factory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *out = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (outer) return CLASS_E_NOAGGREGATION;
        if (!environment(kFailCreateVariable).empty()) {
            log_line(L"Application refused");
            *out = nullptr;
            return E_OUTOFMEMORY;
        }
        log_line(L"Application created");
        IDispatch* application = new_application();
        HRESULT result = application->QueryInterface(iid, out);
        application->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

}  // namespace

int main() {
    std::wstring command = GetCommandLineW();
    const bool embedded = command.find(L"-Embedding") != std::wstring::npos;
    const bool shared = command.find(L"/user-shared") != std::wstring::npos;
    if (!embedded && command.find(L"/user") == std::wstring::npos) return 2;

    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        log_line(L"could not initialise COM");
        return 1;
    }
    static Factory factory;
    DWORD cookie = 0;
    if (embedded || shared) {
        DWORD use = shared ? REGCLS_MULTIPLEUSE : REGCLS_SINGLEUSE;
        const HRESULT registered = CoRegisterClassObject(kClsid, &factory, CLSCTX_LOCAL_SERVER, use, &cookie);
        if (FAILED(registered)) {
            // Said in the log, so that a test that sees no instance learns why.
            wchar_t code[16];
            swprintf(code, 16, L"0x%08lX", static_cast<unsigned long>(registered));
            log_line(std::wstring(L"could not register its class: ") + code);
            return 1;
        }
    }
    log_line(embedded ? L"started embedded" : L"started by the user");
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    log_line(L"quits");
    if (cookie) CoRevokeClassObject(cookie);
    CoUninitialize();
    return 0;
}
