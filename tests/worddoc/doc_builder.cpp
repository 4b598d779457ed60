#include "doc_builder.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace kestrane::test {

namespace {

constexpr std::size_t kPage = 512;
constexpr std::size_t kTextAt = 1024;

void put16(std::string& s, std::size_t at, std::uint32_t v) {
    if (s.size() < at + 2) s.resize(at + 2, '\0');
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8 & 0xFF);
}

void put32(std::string& s, std::size_t at, std::uint32_t v) {
    put16(s, at, v & 0xFFFF);
    put16(s, at + 2, v >> 16);
}

void add32(std::string& s, std::uint32_t v) { put32(s, s.size(), v); }

void pad_to(std::string& s, std::size_t multiple) { s.resize((s.size() + multiple - 1) / multiple * multiple, '\0'); }

// Where each piece's characters lie in the WordDocument stream.
struct Placed {
    std::uint32_t cp, cp_end, fc;
    bool compressed;
    std::uint32_t fc_of(std::uint32_t cp_in) const { return fc + (cp_in - cp) * (compressed ? 1 : 2); }
    std::uint32_t fc_end() const { return fc_of(cp_end); }
};

// One FKP page: boundaries (n + 1 stream offsets) and n property groups (empty: none).
std::string fkp_page(const std::vector<std::uint32_t>& bounds, const std::vector<std::string>& groups,
                     bool paragraph) {
    const std::size_t n = groups.size();
    const std::size_t entry = paragraph ? 13 : 1;
    std::string page(kPage, '\0');
    for (std::size_t i = 0; i <= n; ++i) put32(page, i * 4, bounds[i]);
    std::size_t free_end = kPage - 1;
    for (std::size_t i = 0; i < n; ++i) {
        if (groups[i].empty() && !paragraph) continue;
        std::string body;
        if (paragraph) {
            const std::string with_style = std::string(2, '\0') + groups[i];  // style 0
            if (with_style.size() % 2) body = std::string(1, char((with_style.size() + 1) / 2)) + with_style;
            else body = std::string(1, '\0') + std::string(1, char(with_style.size() / 2)) + with_style;
        } else {
            body = std::string(1, char(groups[i].size())) + groups[i];
        }
        std::size_t at = (free_end - body.size()) & ~std::size_t(1);
        if (at < (n + 1) * 4 + n * entry) throw std::runtime_error("FKP page overflow");
        page.replace(at, body.size(), body);
        page[(n + 1) * 4 + i * entry] = static_cast<char>(at / 2);
        free_end = at;
    }
    page[kPage - 1] = static_cast<char>(n);
    return page;
}

}  // namespace

std::size_t fib_pair_offset(std::size_t index) { return kFibPairs + index * 8; }

DocStreams doc_streams(const DocLayout& layout) {
    DocStreams out;
    out.table_name = (layout.flags & 0x0200) ? "1Table" : "0Table";
    std::string& wd = out.word_document;
    wd.assign(kTextAt, '\0');

    // The text, piece by piece.
    std::vector<Placed> placed;
    std::uint32_t cp = 0;
    for (const auto& p : layout.pieces) {
        placed.push_back({cp, cp + std::uint32_t(p.text.size()), 0, p.compressed});
        cp += std::uint32_t(p.text.size());
    }
    const std::uint32_t total = cp;
    std::vector<std::size_t> order(placed.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = layout.reversed ? order.size() - 1 - i : i;
    for (std::size_t i : order) {
        placed[i].fc = std::uint32_t(wd.size());
        for (char16_t c : layout.pieces[i].text) {
            if (placed[i].compressed) wd += static_cast<char>(c);
            else put16(wd, wd.size(), c);
        }
    }

    auto properties_at = [&](std::uint32_t at) {
        for (const auto& r : layout.runs)
            if (r.cp <= at && at < r.cp_end) return r.grpprl;
        return std::string();
    };
    std::map<std::uint32_t, std::string> marks(layout.paragraphs.begin(), layout.paragraphs.end());

    // One character page and one paragraph page for each piece, in stream order.
    std::string chpx_plc_fcs, chpx_plc_pns, papx_plc_fcs, papx_plc_pns;
    std::uint32_t last_end = 0;
    for (std::size_t i : order) {
        const Placed& p = placed[i];
        if (p.cp == p.cp_end) continue;
        std::vector<std::uint32_t> bounds{p.fc};
        std::vector<std::string> groups;
        for (std::uint32_t c = p.cp; c < p.cp_end; ++c) {
            std::string g = properties_at(c);
            if (c == p.cp || g != groups.back()) {
                if (c != p.cp) bounds.push_back(p.fc_of(c));
                groups.push_back(g);
            }
        }
        bounds.push_back(p.fc_end());
        pad_to(wd, kPage);
        const std::uint32_t chpx_pn = std::uint32_t(wd.size() / kPage);
        wd += fkp_page(bounds, groups, false);

        std::vector<std::uint32_t> pbounds{p.fc};
        std::vector<std::string> pgroups;
        const std::u16string& text = layout.pieces[i].text;
        for (std::uint32_t c = p.cp; c < p.cp_end; ++c) {
            auto m = marks.find(c);
            const bool is_mark = m != marks.end();
            const char16_t unit = text[c - p.cp];
            if (is_mark || unit == u'\r' || unit == 7 || unit == 12 || c + 1 == p.cp_end) {
                pbounds.push_back(p.fc_of(c + 1));
                pgroups.push_back(is_mark ? m->second : std::string());
            }
        }
        const std::uint32_t papx_pn = std::uint32_t(wd.size() / kPage);
        wd += fkp_page(pbounds, pgroups, true);

        add32(chpx_plc_fcs, p.fc);
        add32(chpx_plc_pns, chpx_pn);
        add32(papx_plc_fcs, p.fc);
        add32(papx_plc_pns, papx_pn);
        last_end = p.fc_end();
    }
    add32(chpx_plc_fcs, last_end);
    add32(papx_plc_fcs, last_end);

    // The table stream: piece table, property page tables and section table.
    std::string& table = out.table;
    auto pair = [&](std::size_t index, std::size_t fc, std::size_t lcb) {
        put32(wd, fib_pair_offset(index), std::uint32_t(fc));
        put32(wd, fib_pair_offset(index) + 4, std::uint32_t(lcb));
    };
    std::string plc_pcd;
    for (const auto& p : placed) add32(plc_pcd, p.cp);
    add32(plc_pcd, total);
    for (const auto& p : placed) {
        put16(plc_pcd, plc_pcd.size(), 0);
        add32(plc_pcd, p.compressed ? (p.fc * 2) | 0x40000000 : p.fc);
        put16(plc_pcd, plc_pcd.size(), layout.pieces[&p - placed.data()].prm);
    }
    const std::size_t clx_at = table.size();
    for (const auto& group : layout.piece_groups) {
        table += '\x01';
        put16(table, table.size(), std::uint32_t(group.size()));
        table += group;
    }
    table += '\x02';
    add32(table, std::uint32_t(plc_pcd.size()));
    table += plc_pcd;
    pair(33, clx_at, table.size() - clx_at);

    if (placed.size() > 0 && !chpx_plc_pns.empty()) {
        pair(12, table.size(), chpx_plc_fcs.size() + chpx_plc_pns.size());
        table += chpx_plc_fcs + chpx_plc_pns;
        pair(13, table.size(), papx_plc_fcs.size() + papx_plc_pns.size());
        table += papx_plc_fcs + papx_plc_pns;
    }
    if (!layout.section_ends.empty()) {
        std::string sed;
        add32(sed, 0);
        for (auto end : layout.section_ends) add32(sed, end);
        for (std::size_t i = 0; i < layout.section_ends.size(); ++i) {
            sed += std::string(2, '\0');
            add32(sed, 0xFFFFFFFF);  // no section properties
            sed += std::string(6, '\0');
        }
        pair(6, table.size(), sed.size());
        table += sed;
    }

    // The FIB: base, then 14 16-bit values, 22 32-bit values and 93 offset/length pairs.
    put16(wd, 0, 0xA5EC);
    put16(wd, 2, layout.version);
    put16(wd, 10, layout.flags);
    put16(wd, 32, 14);
    put16(wd, 62, 22);
    put32(wd, kFibCcpText, layout.body_length < 0 ? total : std::uint32_t(layout.body_length));
    put16(wd, 152, 93);
    return out;
}

std::string doc_file(const DocStreams& streams) {
    return compound_file({{"WordDocument", streams.word_document}, {streams.table_name, streams.table}});
}

std::string doc_file(const DocLayout& layout) { return doc_file(doc_streams(layout)); }

std::string sprm_on(std::uint16_t code) {
    std::string s;
    put16(s, 0, code);
    s += '\x01';
    return s;
}

std::string sprm_symbol(char16_t character) {
    std::string s;
    put16(s, 0, 0x6A09);
    put16(s, 2, 0);
    put16(s, 4, character);
    return s;
}

}  // namespace kestrane::test
