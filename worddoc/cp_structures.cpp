#include "worddoc/cp_structures.h"

#include <iterator>

namespace kestrane::worddoc {

namespace {

constexpr auto S = Treatment::shift;
constexpr auto E = Treatment::empty;
constexpr auto R = Treatment::refuse;
constexpr auto Chars = Positions::characters;
constexpr auto Bounds = Positions::boundaries;
constexpr bool Open = true;  // the last position is undefined

// [MS-DOC] FibRgFcLcb97 to FibRgFcLcb2007, by pair index. Not here, as they hold no
// character positions: among others Plcocx (an RgxOcxInfo: each control names its field
// by index, and an edit never adds or removes a field) and PlcfPgp (paragraph groups,
// named by the paragraphs' own properties).
constexpr CpStructure kStructures[] = {
    {2, "PlcffndRef", S, Story::main, 2, Chars, Open},      // footnote references
    {3, "PlcffndTxt", S, Story::footnotes, 0, Bounds, Open},  // each footnote's text
    {4, "PlcfandRef", S, Story::main, 30, Chars, Open},     // comment references
    {5, "PlcfandTxt", S, Story::comments, 0, Bounds},       // each comment's text
    {6, "PlcfSed", S, Story::main, 12, Bounds},             // sections
    {8, "PlcfPhe", E},                                      // paragraph heights
    {10, "PlcfGlsy", R},                                    // glossary entries
    {11, "PlcfHdd", S, Story::headers, 0, Bounds, Open},    // headers and footers
    {16, "PlcfFldMom", S, Story::main, 2, Chars},           // fields of the main text
    {17, "PlcfFldHdr", S, Story::headers, 2, Chars},
    {18, "PlcfFldFtn", S, Story::footnotes, 2, Chars},
    {19, "PlcfFldAtn", S, Story::comments, 2, Chars},
    {22, "PlcfBkf", S, Story::main, 4, Bounds, Open},       // bookmark starts
    {23, "PlcfBkl", S, Story::main, 0, Bounds, Open},       // bookmark ends
    {34, "PlcfPgdFtn", E},                                  // footnote page descriptors
    {40, "PlcSpaMom", S, Story::main, 26, Chars},           // shape anchors of the main text
    {41, "PlcSpaHdr", S, Story::headers, 26, Chars},        // shape anchors of the headers
    {42, "PlcfAtnBkf", S, Story::main, 4, Bounds, Open},    // comment range starts
    {43, "PlcfAtnBkl", S, Story::main, 0, Bounds, Open},    // comment range ends
    {46, "PlcfendRef", S, Story::main, 2, Chars, Open},     // endnote references
    {47, "PlcfendTxt", S, Story::endnotes, 0, Bounds, Open},  // each endnote's text
    {48, "PlcfFldEdn", S, Story::endnotes, 2, Chars},
    {54, "PlcfWkb", R},                                     // subdocuments of a master document
    {55, "PlcfSpl", E},                                     // spelling marks
    {56, "PlcftxbxTxt", S, Story::textboxes, 22, Bounds},   // each text box's text
    {57, "PlcfFldTxbx", S, Story::textboxes, 2, Chars},
    {58, "PlcfHdrtxbxTxt", S, Story::header_textboxes, 22, Bounds},
    {59, "PlcffldHdrTxbx", S, Story::header_textboxes, 2, Chars},
    // Page and break descriptors (Word 97's)
    {63, "PgdMotherOldOld", E}, {64, "BkdMotherOldOld", E}, {65, "PgdFtnOldOld", E},
    {66, "BkdFtnOldOld", E}, {67, "PgdEdnOldOld", E}, {68, "BkdEdnOldOld", E},
    {75, "PlcfTxbxBkd", S, Story::textboxes, 6, Bounds},    // text box breaks
    {76, "PlcfTxbxHdrBkd", S, Story::header_textboxes, 6, Bounds},
    {86, "PlcfBteLvc", E},                                  // numbering field cache (deprecated)
    {88, "PlcfLvcPre10", E},                                // list level cache (deprecated)
    {89, "PlcfAsumy", R},                                   // the auto summary
    {90, "PlcfGram", E},                                    // grammar marks
    {93, "PlcfTch", E},                                     // table character cache
    {98, "Plcflad", S, Story::main, 2, Bounds},             // language detection state
    {100, "Plcosl", R},
    {101, "PlcfCookieOld", E},                              // proofing state
    // Page and break descriptors (Word 2000's)
    {102, "PgdMotherOld", E}, {103, "BkdMotherOld", E}, {104, "PgdFtnOld", E},
    {105, "BkdFtnOld", E}, {106, "PgdEdnOld", E}, {107, "BkdEdnOld", E},
    {110, "Plcfuim", R},                                    // input method data, not sorted by position
    {115, "PlcfBkfFactoid", S, Story::main, 6, Bounds, Open},  // smart tag starts (FBKFD)
    {116, "Plcfcookie", E},                                 // proofing state
    {117, "PlcfBklFactoid", S, Story::main, 4, Bounds, Open},  // smart tag ends (FBKLD)
    {121, "PlcfBkfFcc", S, Story::main, 6, Bounds, Open},   // format checker bookmarks
    {122, "PlcfBklFcc", S, Story::main, 4, Bounds, Open},
    {124, "PlcfbkfBPRepairs", S, Story::main, 4, Bounds, Open},  // repair bookmarks
    {125, "PlcfbklBPRepairs", S, Story::main, 0, Bounds, Open},
    // Paragraph mark cache (Word 2002's)
    {128, "PlcfpmiOldXP", E}, {129, "PlcfpmiNewXP", E}, {130, "PlcfpmiMixedXP", E},
    {132, "Plcffactoid", S, Story::main, 2, Bounds},        // smart tag recognizer state
    // List number field cache (Word 2002's)
    {133, "PlcflvcOldXP", E}, {134, "PlcflvcNewXP", E}, {135, "PlcflvcMixedXP", E},
    {138, "PlcfBkfSdt", R}, {139, "PlcfBklSdt", R},        // content controls
    {142, "PlcfBkfProt", R}, {143, "PlcfBklProt", R},      // range protection
    // Paragraph mark and list number field caches
    {146, "PlcfpmiOld", E}, {147, "PlcfpmiOldInline", E}, {148, "PlcfpmiNew", E},
    {149, "PlcfpmiNewInline", E}, {150, "PlcflvcOld", E}, {151, "PlcflvcOldInline", E},
    {152, "PlcflvcNew", E}, {153, "PlcflvcNewInline", E},
    // Page, break and layout descriptors
    {154, "PgdMother", E}, {155, "BkdMother", E}, {156, "AfdMother", E}, {157, "PgdFtn", E},
    {158, "BkdFtn", E}, {159, "AfdFtn", E}, {160, "PgdEdn", E}, {161, "BkdEdn", E},
    {162, "AfdEdn", E}, {163, "Afd", E},
    {164, "Plcfmthd", R},
    {166, "PlcfBkfMoveFrom", R}, {167, "PlcfBklMoveFrom", R},  // moved text
    {169, "PlcfBkfMoveTo", R}, {170, "PlcfBklMoveTo", R},
    {175, "PlcfBkfArto", R}, {176, "PlcfBklArto", R},
};

}  // namespace

const CpStructure* cp_structures_begin() { return std::begin(kStructures); }
const CpStructure* cp_structures_end() { return std::end(kStructures); }

}  // namespace kestrane::worddoc
