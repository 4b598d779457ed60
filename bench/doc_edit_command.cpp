// kestrane-bench doc-edit DIR [ROUNDS]: the native .doc editor alone, on one thread. Every
// .doc below DIR is read into memory first; then each round edits each of them once (the
// first word of three or more letters of its main text, outside field codes, replaced by
// a longer text) and keeps nothing of the result. Prints the documents edited and refused,
// documents per second of wall and of CPU time, the peak resident memory, and what made
// the refused ones refused.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bench/commands.h"
#include "bench/cpu_time.h"
#include "bench/peak_memory.h"
#include "docx/package/reason.h"
#include "worddoc/byte_range.h"
#include "worddoc/code_page_1252.h"
#include "worddoc/compound_file.h"
#include "worddoc/doc_edit.h"
#include "worddoc/fib.h"
#include "worddoc/piece_table.h"

namespace kestrane::bench {

namespace {

namespace fs = std::filesystem;
using namespace worddoc;

bool letter(char16_t u) { return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= 0x4E00 && u < 0xA000); }

// The first word of the main text outside field codes, as an edit, or nothing.
std::vector<TextEdit> first_word_edit(const std::string& file) {
    auto compound = CompoundFile::open_bytes(file);
    std::string wd, table;
    if (!compound || !compound->read("WordDocument", wd)) return {};
    auto fib = read_fib(wd);
    if (!fib || !compound->read(fib->table_one ? "1Table" : "0Table", table)) return {};
    std::vector<Piece> pieces;
    std::vector<std::string_view> groups;
    if (!read_pieces(table, fib->piece_table, pieces, groups)) return {};
    std::uint32_t start = 0, run = 0;
    int code = 0;
    for (const Piece& p : pieces)
        for (std::uint32_t cp = p.cp; cp < p.cp_end && cp < fib->body_length; ++cp) {
            const std::uint64_t fc = p.offset + std::uint64_t(cp - p.cp) * (p.compressed ? 1 : 2);
            if (!fits(wd, fc, p.compressed ? 1 : 2)) return {};
            const char16_t u = p.compressed ? from_code_page_1252(byte_at(wd, fc)) : char16_t(get16(wd, fc));
            if (u == 0x13) ++code;
            else if (u == 0x14 && code > 0) --code;
            if (code == 0 && letter(u)) {
                if (run++ == 0) start = cp;
                if (run == 6) return {{start, cp + 1, u"KESTRANE替换文本"}};
            } else {
                if (run >= 3) return {{start, cp, u"KESTRANE替换文本"}};
                run = 0;
            }
        }
    return {};
}

}  // namespace

int doc_edit_command(int argc, char** argv) {
    if (argc < 1 || argc > 2) {
        std::fprintf(stderr, "usage: kestrane-bench doc-edit DIR [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc == 2 ? std::max(1, std::atoi(argv[1])) : 5;
    struct Doc {
        std::string file;
        std::vector<TextEdit> edits;
    };
    std::vector<Doc> docs;
    for (const auto& entry : fs::recursive_directory_iterator(argv[0])) {
        if (entry.path().extension() != ".doc") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        Doc doc{std::string(std::istreambuf_iterator<char>(in), {}), {}};
        doc.edits = first_word_edit(doc.file);
        if (!doc.edits.empty()) docs.push_back(std::move(doc));
    }
    long edited = 0, refused = 0;
    std::size_t bytes = 0;
    std::map<std::string, long> why;  // what the editor did not shift, over the first round
    for (const Doc& doc : docs) {
        std::string detail;
        if (auto result = edit_document_detailed(doc.file, doc.edits, detail); !result)
            ++why[detail.empty() ? std::string(docx::reason_text(result.reason())) : detail];
    }
    const double cpu_start = cpu_seconds();
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round)
        for (const Doc& doc : docs) {
            auto result = edit_document(doc.file, doc.edits);
            if (result) ++edited, bytes += result->size();
            else ++refused;
        }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = cpu_seconds() - cpu_start;
    const long total = edited + refused;
    std::printf("%zu documents with a word, %d rounds: %ld edited, %ld refused\n", docs.size(), rounds, edited, refused);
    std::printf("%.0f documents/s (wall), %.0f documents/s (CPU), %.3f ms CPU a document, %.1f MiB written a round\n",
                total / wall, total / cpu, 1000 * cpu / std::max(1L, total), double(bytes) / rounds / (1 << 20));
    std::printf("peak resident memory %.1f MiB\n", double(peak_resident_bytes()) / (1 << 20));
    for (const auto& [detail, count] : why) std::printf("refused: %s (%ld)\n", detail.c_str(), count);
    return 0;
}

}  // namespace kestrane::bench
