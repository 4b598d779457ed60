#pragma once
// The two modal dialogs on Windows: the notice and the folder chooser.
#include <windows.h>

#include <string>

namespace kestrane::win32 {

// The notice box: the warning icon, one OK button, the caption "温馨提示".
void show_notice(HWND owner, const std::wstring& text);

// The system's folder chooser, no initial folder and no title of its own: the chosen
// folder's full path with forward slashes, or empty text when it is cancelled.
std::wstring choose_folder(HWND owner);

}  // namespace kestrane::win32
