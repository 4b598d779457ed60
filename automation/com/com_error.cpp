#include "automation/com/com_error.h"

#include <cstdio>

#include "common/wide_text.h"

namespace kestrane::automation::com {

namespace {

// Without the line end and the closing full stop (either kind), since the code follows.
std::string trimmed(std::string text) {
    const std::string ideographic_stop = "\u3002";
    for (;;) {
        if (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
            text.pop_back();
        else if (text.size() >= 3 && text.compare(text.size() - 3, 3, ideographic_stop) == 0)
            text.resize(text.size() - 3);
        else
            return text;
    }
}

std::string take_bstr(BSTR& b) {
    std::string text = b ? wide_to_utf8(std::wstring_view(b, SysStringLen(b))) : std::string();
    SysFreeString(b);
    b = nullptr;
    return text;
}

}  // namespace

std::string system_message(HRESULT code) {
    wchar_t* buffer = nullptr;
    DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    DWORD length = FormatMessageW(flags, nullptr, static_cast<DWORD>(code), 0,
                                  reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // A Win32 error wrapped into an HRESULT is also known by its plain number.
    if (length == 0 && HRESULT_FACILITY(code) == FACILITY_WIN32)
        length = FormatMessageW(flags, nullptr, HRESULT_CODE(code), 0,
                                reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text = length ? wide_to_utf8(std::wstring_view(buffer, length)) : std::string();
    if (buffer) LocalFree(buffer);
    return trimmed(std::move(text));
}

std::string code_text(HRESULT code) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08lX", static_cast<unsigned long>(code));
    return buffer;
}

std::string failure_reason(std::string_view what, HRESULT code, EXCEPINFO* info) {
    std::string description;
    if (info) {
        // The objects live in Word's process: a deferred fill-in points there and is never
        // called here (on Windows the server's stub fills the information in before it
        // replies; wine passes the pointer on unchanged, and calling it would crash).
        description = trimmed(take_bstr(info->bstrDescription));
        take_bstr(info->bstrSource);
        take_bstr(info->bstrHelpFile);
        // The word processor's own code says more than DISP_E_EXCEPTION.
        if (FAILED(info->scode)) code = info->scode;
    }
    if (description.empty()) description = system_message(code);
    std::string reason(what);
    reason += "失败";
    if (!description.empty()) reason += "：" + description;
    reason += "（错误代码 " + code_text(code) + "）";
    return reason;
}

}  // namespace kestrane::automation::com
