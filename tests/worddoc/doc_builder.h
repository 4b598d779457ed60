#pragma once
// Small Word 97 documents written by the tests, each showing one rule or one fault: the
// body text in pieces, runs of character properties, paragraph properties at given
// marks and section ends, laid out as Word lays them out (FIB, text, property pages,
// piece table) in a compound file written through libgsf.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kestrane::test {

struct DocPiece {
    std::u16string text;
    bool compressed = false;  // stored one byte a character (code page 1252)
    std::uint16_t prm = 0;    // the piece's own modifiers (a Prm)
};

struct DocRun {
    std::uint32_t cp = 0, cp_end = 0;  // characters [cp, cp_end)
    std::string grpprl;                // their character property modifiers
};

struct DocLayout {
    std::vector<DocPiece> pieces;   // the text in document order
    bool reversed = false;          // store the pieces in the stream in reverse order
    std::vector<DocRun> runs;       // character properties (none: the defaults)
    std::vector<std::pair<std::uint32_t, std::string>> paragraphs;  // mark's cp -> modifiers
    std::vector<std::uint32_t> section_ends;  // one past each section's last character
    std::vector<std::string> piece_groups;    // the piece table's modifier groups (Prcs)
    std::uint16_t version = 193;
    std::uint16_t flags = 0x0200;   // the table stream is 1Table
    long long body_length = -1;     // -1: every character of the pieces
};

struct DocStreams {
    std::string word_document;
    std::string table;
    std::string table_name;
};

// Where the FIB's offset/length pairs stand in the WordDocument stream, for tests that
// point them elsewhere.
inline constexpr std::size_t kFibPairs = 154;
inline constexpr std::size_t kFibCcpText = 76;
std::size_t fib_pair_offset(std::size_t index);  // the pair's fc; its lcb follows

DocStreams doc_streams(const DocLayout& layout);

// A compound file holding the given streams (name, bytes), in order.
std::string compound_file(const std::vector<std::pair<std::string, std::string>>& streams);
// Every stream of a compound file by its path ("Storage/Stream"), each storage too, as
// "Storage/" with no bytes; empty when the file is none.
std::map<std::string, std::string> compound_streams(const std::string& file);

// The whole .doc file.
std::string doc_file(const DocStreams& streams);
std::string doc_file(const DocLayout& layout);

// Modifiers: a one-byte switch on, and a symbol (font 0, character).
std::string sprm_on(std::uint16_t code);
std::string sprm_symbol(char16_t character);

}  // namespace kestrane::test
