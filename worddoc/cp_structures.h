#pragma once
// What an edit that changes the length of the text does to each structure the file
// information block points at (by the index of its offset/length pair): structures
// counted in character positions are shifted, caches that Word rebuilds are emptied, and
// those counted in positions that are not shifted here make a document that cannot be
// edited. Every other pair (styles, fonts, lists, names, drawings, the Dop...) holds no
// character positions and is kept as it is.
#include <cstddef>
#include <cstdint>

namespace kestrane::worddoc {

// The stories in the order the character positions lay them out.
enum class Story : std::uint8_t { main, footnotes, headers, comments, endnotes, textboxes, header_textboxes, count };
inline constexpr std::size_t kStoryCount = static_cast<std::size_t>(Story::count);

enum class Treatment : std::uint8_t { shift, empty, refuse };

// What a shifted structure's positions stand for.
enum class Positions : std::uint8_t {
    boundaries,  // places between characters: range starts and ends
    characters,  // characters (a field mark, a note or comment reference, a shape anchor)
                 // that no replaced range may hold
};

struct CpStructure {
    std::uint16_t pair;  // index of the offset/length pair in the block
    const char* name;    // [MS-DOC]'s name of the structure
    Treatment treatment;
    // For shift: the story whose start its positions count from (main: the whole space),
    // the size of each element after the positions, what the positions stand for, and
    // whether the last position is undefined ([MS-DOC]: it MUST be ignored; it may lie
    // anywhere, out of order too).
    Story story = Story::main;
    std::uint8_t element_size = 0;
    Positions positions = Positions::boundaries;
    bool open_end = false;
};

// The structures with positions, each pair at most once.
const CpStructure* cp_structures_begin();
const CpStructure* cp_structures_end();

// The pair indexes the editor itself rewrites.
inline constexpr std::uint16_t kPairPlcfBteChpx = 12;
inline constexpr std::uint16_t kPairPlcfBtePapx = 13;
inline constexpr std::uint16_t kPairClx = 33;

}  // namespace kestrane::worddoc
