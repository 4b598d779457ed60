#pragma once
// What a document file holds, told by its first bytes rather than its name, as the word
// processor opens files: a zip package (.docx), an OLE2 compound file (Word 97-2003, or
// an encrypted package inside one), or a format neither reader reads (RTF, a web page,
// a web archive, other XML), which gets a reason that names it.
#include <filesystem>
#include <string>
#include <string_view>

#include "docx/package/expected.h"

namespace kestrane::docx {

enum class ContentKind {
    zip,       // a zip archive: the .docx reader's
    compound,  // an OLE2 compound file: the Word 97-2003 reader's
    rtf,
    html,
    mht,       // a web archive (MIME, "single file web page")
    xml,       // XML that is no web page (Word's XML formats among them)
    unknown,   // none of these: too short, text, or damaged
};

// How many of the first bytes content_kind looks at; fewer will do when the file is shorter.
inline constexpr std::size_t kContentHeadSize = 1024;

// The kind of the file whose first bytes (or whole bytes) are head.
ContentKind content_kind(std::string_view head);

// Reads the file's first kContentHeadSize bytes into head (a buffer kept by the caller)
// and tells their kind; unknown when the file cannot be read.
ContentKind file_content_kind(const std::filesystem::path& path, std::string& head);

// Whether the Word 97-2003 reader is the one for this file: a compound file always; a
// file of unknown kind when its name ends in ".doc" (in any case), so that its reason
// is that reader's. Every other file is the .docx reader's.
bool for_legacy_reader(ContentKind kind, const std::filesystem::path& path);

// The reason for a file a reader could not open: the format's own reason when head is
// RTF, HTML, MHT or XML, otherwise `otherwise`.
Reason unreadable_reason(std::string_view head, Reason otherwise);

}  // namespace kestrane::docx
