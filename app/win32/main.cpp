// kestrane.exe: the window on Windows. Replacement drives Word, else WPS Writer, through
// COM, and the built-in engine where neither is installed.
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include "app/win32/win32_window.h"
#include "app/win32/word_processor_windows.h"
#include "common/process_setup.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show) {
    kestrane::prepare_process();
    OleInitialize(nullptr);  // the folder chooser
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
    InitCommonControlsEx(&controls);
    {
        auto word_processor = kestrane::win32::installed_word_processor();
        kestrane::win32::MainWindow window(*word_processor);
        window.show(show);
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (IsDialogMessageW(window.handle(), &message)) continue;  // Tab between the controls
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    OleUninitialize();
    return 0;
}
