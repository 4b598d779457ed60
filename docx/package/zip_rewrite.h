#pragma once
// A new zip archive made from an old one held in memory: the named entries get new
// content, deflated afresh; every other entry is copied byte for byte, compressed data and
// all, and the central directory keeps each entry's order, names, times, attributes,
// extra fields and comments, and the archive's comment.
#include <string>
#include <string_view>
#include <vector>

#include "docx/package/changed_part.h"
#include "docx/package/part_deflate.h"
#include "docx/package/zip_layout.h"

namespace kestrane::docx {

// Writes the new archive into out (replaced). False when a part names no entry (names
// compare as in the reader: exactly, else without regard to ASCII case), the compressor
// fails, or the result would outgrow the plain zip format.
bool rewrite_zip(std::string_view archive, const ZipLayout& layout, const std::vector<ChangedPart>& parts,
                 PartDeflater& deflater, std::string& out);

}  // namespace kestrane::docx
