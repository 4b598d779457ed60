#pragma once
// Reasons, in Chinese, for calls into Word that failed.
#include <windows.h>
#include <oaidl.h>

#include <string>
#include <string_view>

namespace kestrane::automation::com {

// The system's own message for a code (FormatMessageW, in the user's language) as UTF-8
// without its line end; empty when the system has none.
std::string system_message(HRESULT code);

// "<what>失败：<description>（错误代码 0x…）": the description is the word processor's own
// from the exception information, else the system's message for the code. `info` may be
// null; its strings are freed.
std::string failure_reason(std::string_view what, HRESULT code, EXCEPINFO* info = nullptr);

// The code as the reasons show it: "0x800706BA".
std::string code_text(HRESULT code);

}  // namespace kestrane::automation::com
