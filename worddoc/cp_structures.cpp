#include "worddoc/cp_structures.h"

#include <iterator>

namespace kestrane::worddoc {

namespace {

constexpr auto S = Treatment::shift;
constexpr auto E = Treatment::empty;
constexpr auto R = Treatment::refuse;

// [MS-DOC] FibRgFcLcb97 to FibRgFcLcb2007, by pair index.
constexpr CpStructure kStructures[] = {
    {2, S, Story::main, 2, true},               // PlcffndRef: footnote references
    {3, S, Story::footnotes, 0, false},         // PlcffndTxt: each footnote's text
    {4, S, Story::main, 30, true},              // PlcfandRef: comment references
    {5, S, Story::comments, 0, false},          // PlcfandTxt: each comment's text
    {6, S, Story::main, 12, false},             // PlcfSed: sections
    {8, E},                                     // PlcfPhe: paragraph heights
    {10, R},                                    // PlcfGlsy: glossary entries
    {11, S, Story::headers, 0, false},          // PlcfHdd: headers and footers
    {16, S, Story::main, 2, true},              // PlcfFldMom: fields of the main text
    {17, S, Story::headers, 2, true},           // PlcfFldHdr
    {18, S, Story::footnotes, 2, true},         // PlcfFldFtn
    {19, S, Story::comments, 2, true},          // PlcfFldAtn
    {22, S, Story::main, 4, false},             // PlcfBkf: bookmark starts
    {23, S, Story::main, 0, false},             // PlcfBkl: bookmark ends
    {34, E},                                    // PlcfPgdFtn: footnote page descriptors
    {40, S, Story::main, 26, true},             // PlcSpaMom: shape anchors of the main text
    {41, S, Story::headers, 26, true},          // PlcSpaHdr: shape anchors of the headers
    {42, S, Story::main, 4, false},             // PlcfAtnBkf: comment range starts
    {43, S, Story::main, 0, false},             // PlcfAtnBkl: comment range ends
    {46, S, Story::main, 2, true},              // PlcfendRef: endnote references
    {47, S, Story::endnotes, 0, false},         // PlcfendTxt: each endnote's text
    {48, S, Story::endnotes, 2, true},          // PlcfFldEdn
    {54, R},                                    // PlcfWkb: subdocuments of a master document
    {55, E},                                    // PlcfSpl: spelling marks
    {56, S, Story::textboxes, 22, false},       // PlcftxbxTxt: each text box's text
    {57, S, Story::textboxes, 2, true},         // PlcfFldTxbx
    {58, S, Story::header_textboxes, 22, false},  // PlcfHdrtxbxTxt
    {59, S, Story::header_textboxes, 2, true},  // PlcffldHdrTxbx
    {63, E}, {64, E}, {65, E}, {66, E}, {67, E}, {68, E},  // page and break descriptors (old)
    {75, S, Story::textboxes, 6, false},        // PlcfTxbxBkd: text box breaks
    {76, S, Story::header_textboxes, 6, false}, // PlcfTxbxHdrBkd
    {85, R},                                    // Plcocx: embedded controls
    {89, R},                                    // PlcfAsumy: the auto summary
    {90, E},                                    // PlcfGram: grammar marks
    {93, E},                                    // PlcfTch: table character cache
    {98, S, Story::main, 2, false},             // Plcflad: language detection state
    {100, R},                                   // Plcosl
    {101, E},                                   // PlcfCookieOld: proofing state
    {102, E}, {103, E}, {104, E}, {105, E}, {106, E}, {107, E},  // page and break descriptors
    {110, R},                                   // Plcfuim
    {115, S, Story::main, 6, false},            // PlcfBkfFactoid: smart tag starts (FBKFD)
    {116, E},                                   // Plcfcookie: proofing state
    {117, S, Story::main, 4, false},            // PlcfBklFactoid: smart tag ends (FBKLD)
    {121, S, Story::main, 6, false},            // PlcfBkfFcc: format checker bookmarks
    {122, S, Story::main, 4, false},            // PlcfBklFcc
    {124, S, Story::main, 4, false},            // PlcfbkfBPRepairs: repair bookmarks
    {125, S, Story::main, 0, false},            // PlcfbklBPRepairs
    {128, E}, {129, E}, {130, E},               // Plcfpmi (XP): paragraph mark cache
    {132, S, Story::main, 2, false},            // Plcffactoid: smart tag recognizer state
    {133, E}, {134, E}, {135, E},               // Plcflvc (XP): list number field cache
    {138, R}, {139, R},                         // PlcfBkfSdt, PlcfBklSdt
    {142, R}, {143, R},                         // PlcfBkfProt, PlcfBklProt
    {146, E}, {147, E}, {148, E}, {149, E},     // Plcfpmi: paragraph mark cache
    {150, E}, {151, E}, {152, E}, {153, E},     // Plcflvc: list number field cache
    {154, E}, {155, E}, {156, E}, {157, E}, {158, E}, {159, E},  // page, break and
    {160, E}, {161, E}, {162, E}, {163, E},                      //   layout descriptors
    {164, R},                                   // Plcfmthd
    {166, R}, {167, R}, {169, R}, {170, R},     // move-from and move-to bookmarks
    {175, R}, {176, R},                         // PlcfBkfArto, PlcfBklArto
};

}  // namespace

const CpStructure* cp_structures_begin() { return std::begin(kStructures); }
const CpStructure* cp_structures_end() { return std::end(kStructures); }

}  // namespace kestrane::worddoc
