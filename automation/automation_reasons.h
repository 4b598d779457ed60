#pragma once
// The reasons a backend gives for a call it refuses, the same in every backend.
namespace kestrane::automation {

inline constexpr const char* kNoDocument = "没有打开的文档";
inline constexpr const char* kUnsupportedOptions = "不支持的查找选项";
inline constexpr const char* kUnwritable = "替换内容含有文档无法保存的字符";
inline constexpr const char* kFindInvalid = "查找内容含有无效的特殊字符";
inline constexpr const char* kFindUnsupported = "查找内容含有暂不支持的特殊字符";
inline constexpr const char* kReplacementInvalid = "替换内容含有无效的特殊字符";
inline constexpr const char* kReplacementUnsupported = "替换内容含有暂不支持的特殊字符";
inline constexpr const char* kQuit = "程序已退出";
inline constexpr const char* kUnknownObject = "无法创建自动化对象";
// A .doc that needs the office suite where none is installed (or the program was built without it).
inline constexpr const char* kNoOffice = "未安装办公套件（LibreOffice），无法替换.doc文档";

}  // namespace kestrane::automation
