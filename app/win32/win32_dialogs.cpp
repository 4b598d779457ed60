#include "app/win32/win32_dialogs.h"

#include <shobjidl.h>

#include <algorithm>

#include "common/com_ptr.h"

namespace kestrane::win32 {

void show_notice(HWND owner, const std::wstring& text) {
    MessageBoxW(owner, text.c_str(), L"温馨提示", MB_OK | MB_ICONWARNING);
}

std::wstring choose_folder(HWND owner) {
    std::wstring chosen;
    ComPtr<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(dialog.put()))))
        return chosen;
    DWORD options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    if (SUCCEEDED(dialog->Show(owner))) {
        ComPtr<IShellItem> item;
        if (SUCCEEDED(dialog->GetResult(item.put()))) {
            wchar_t* path = nullptr;
            if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
                chosen = path;
                CoTaskMemFree(path);
            }
        }
    }
    std::replace(chosen.begin(), chosen.end(), L'\\', L'/');
    return chosen;
}

}  // namespace kestrane::win32
