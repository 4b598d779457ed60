// Reasons for failed calls: Word's own description and code when it gives them, else the
// system's message for the code.
#include <gtest/gtest.h>

#include "automation/com/com_error.h"

namespace kestrane::automation::com {
namespace {

TEST(FailureReason, WordsDescriptionAndCodeComeFromTheExceptionInformation) {
    EXCEPINFO info{};
    info.scode = static_cast<HRESULT>(0x800A141F);
    info.bstrDescription = SysAllocString(L"文档受密码保护。\r\n");
    info.bstrSource = SysAllocString(L"Microsoft Word");
    EXPECT_EQ(failure_reason("Word 的 Documents.Open ", DISP_E_EXCEPTION, &info),
              "Word 的 Documents.Open 失败：文档受密码保护（错误代码 0x800A141F）");
    EXPECT_EQ(info.bstrDescription, nullptr);
    EXPECT_EQ(info.bstrSource, nullptr);
}

TEST(FailureReason, WithoutADescriptionTheSystemsMessageIsUsed) {
    const HRESULT code = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    const std::string message = system_message(code);
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(message.find('\n'), std::string::npos);
    EXPECT_EQ(failure_reason("启动 Word", code), "启动 Word失败：" + message + "（错误代码 0x80070002）");
    EXPECT_EQ(failure_reason("启动 Word", static_cast<HRESULT>(0x8FFF1234)), "启动 Word失败（错误代码 0x8FFF1234）");
}

}  // namespace
}  // namespace kestrane::automation::com
