#include "docx/package/reason.h"

namespace kestrane::docx {

std::string_view reason_text(Reason reason) {
    switch (reason) {
        case Reason::not_docx: return "不是有效的docx文档";
        case Reason::damaged: return "文档内容已损坏";
        case Reason::cannot_open: return "文件无法打开";
        case Reason::doc_format: return ".doc格式暂不支持";
        case Reason::cannot_write: return "文件无法写入";
        case Reason::not_doc: return "不是有效的doc文档";
        case Reason::encrypted: return "文档已加密";
        case Reason::old_word: return "Word 6/95格式暂不支持";
        case Reason::read_only: return "文档为只读";
        case Reason::owner_not_kept: return "无法保留文档的所有者";
        case Reason::attributes_not_kept: return "无法保留文档的扩展属性";
        case Reason::mode_not_kept: return "无法保留文档的权限";
        case Reason::doc_structure_kept: return "文档含有无法直接修改的结构";
        case Reason::rtf_format: return "文档实为RTF格式，暂不支持";
        case Reason::html_format: return "文档实为网页（HTML）格式，暂不支持";
        case Reason::mht_format: return "文档实为单个文件网页（MHT）格式，暂不支持";
        case Reason::xml_format: return "文档实为XML格式，暂不支持";
        case Reason::locked_read_only: return "文档已限制编辑（只读）";
        case Reason::locked_comments: return "文档已限制编辑（仅批注）";
        case Reason::locked_forms: return "文档已限制编辑（仅填写窗体）";
        case Reason::locked_tracked: return "文档已限制编辑（仅修订），.doc文档暂不支持记录修订";
    }
    return "文档内容已损坏";
}

}  // namespace kestrane::docx
