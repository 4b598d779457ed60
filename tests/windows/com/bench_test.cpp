// The Windows bench tool: its replace and scan, with the same arguments and output as
// elsewhere, the pane's text as UTF-8 bytes on standard output.
#include <gtest/gtest.h>

#include "standin_fixture.h"

namespace kestrane::test {
namespace {

namespace fs = std::filesystem;

class Bench : public StandinTest {
protected:
    // Runs the bench with the arguments (UTF-16 on the command line); its standard output
    // goes to a file, returned as bytes.
    std::string run(const std::wstring& arguments, DWORD& exit_code) {
        fs::path out = tmp.path() / "out.txt";
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE file = CreateFileW(out.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        HANDLE null = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = file;
        startup.hStdError = null;
        std::wstring command = L"\"" + (program_folder() / L"kestrane-bench.exe").native() + L"\" " + arguments;
        PROCESS_INFORMATION info{};
        EXPECT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info));
        CloseHandle(file);
        CloseHandle(null);
        WaitForSingleObject(info.hProcess, 60000);
        GetExitCodeProcess(info.hProcess, &exit_code);
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
        return read_file(out);
    }
    std::wstring docs() const { return (tmp.path() / "docs").native(); }
};

TEST_F(Bench, ReplacePrintsThePaneAsUtf8) {
    document("甲.docx");
    DWORD code = 1;
    std::string out = run(L"replace \"" + docs() + L"\" --find 旧 --replace 新 --mode 替换页眉和页脚 --print", code);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(out, "下列是已替换完成文档情况：\n\n" + folder() + "/甲.docx\n");
    // The texts reached Word intact.
    EXPECT_NE(read_file(log_file).find("Execute method VT_BSTR:旧 "), std::string::npos);
    EXPECT_NE(read_file(log_file).find("VT_BSTR:新 VT_I4:2"), std::string::npos);
}

TEST_F(Bench, ScanPrintsDisplayPaths) {
    document("sub/乙.doc");
    DWORD code = 1;
    std::string out = run(L"scan \"" + docs() + L"\" --keyword 乙 --print", code);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(out, "word文件一共有1个,请点击【内容替换】按钮开始替换^_^\n\n" + display("sub\\乙.doc") + "\n");
}

TEST_F(Bench, AnUnknownModeIsRefused) {
    DWORD code = 0;
    run(L"replace \"" + docs() + L"\" --find a --replace b --mode 替换全部", code);
    EXPECT_EQ(code, 2u);
}

}  // namespace
}  // namespace kestrane::test
