// The in-memory archive rewrite that stores replaced documents: unchanged entries copied
// byte for byte, changed ones readable by every reader, the directory sound, and archives
// it does not understand left to libzip.
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <zip.h>


#include <cstdlib>
#include <fstream>
#include <map>

#include "docx/package/little_endian.h"
#include "docx/package/package.h"
#include "docx/package/package_writer.h"
#include "docx/package/zip_layout.h"
#include "docx/package/zip_rewrite.h"
#include "support/docx_fixture.h"
#include "support/file_modes.h"
#include "support/temp_dir.h"

namespace kestrane::docx {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// A stored entry of a hand-made archive, with the optional parts libzip never writes.
struct RawEntry {
    RawEntry(std::string n, std::string d, bool desc = false, bool signature = true, std::string x = "",
             std::string c = "")
        : name(std::move(n)), data(std::move(d)), descriptor(desc), descriptor_signature(signature),
          extra(std::move(x)), comment(std::move(c)) {}
    std::string name;
    std::string data;
    bool descriptor;  // sizes in a data descriptor after the data (flag bit 3)
    bool descriptor_signature;
    std::string extra;  // the same extra field in the local header and central record
    std::string comment;
};

void append16(std::string& out, unsigned v) { out.append(2, '\0'), put16(out, out.size() - 2, v); }
void append32(std::string& out, std::uint32_t v) { out.append(4, '\0'), put32(out, out.size() - 4, v); }

std::string make_zip(const std::vector<RawEntry>& entries, const std::string& archive_comment = "") {
    std::string out, directory;
    for (const auto& e : entries) {
        const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
        const std::uint32_t crc = zip_crc32(e.data), size = static_cast<std::uint32_t>(e.data.size());
        const unsigned flags = e.descriptor ? 0x0808 : 0x0800;
        auto fields = [&](std::string& s, bool local) {
            append16(s, 20), append16(s, flags), append16(s, 0), append16(s, 0x6000), append16(s, 0x5a21);
            const bool hidden = local && e.descriptor;
            append32(s, hidden ? 0 : crc), append32(s, hidden ? 0 : size), append32(s, hidden ? 0 : size);
            append16(s, static_cast<unsigned>(e.name.size())), append16(s, static_cast<unsigned>(e.extra.size()));
        };
        append32(out, 0x04034b50);
        fields(out, true);
        out += e.name + e.extra + e.data;
        if (e.descriptor) {
            if (e.descriptor_signature) append32(out, 0x08074b50);
            append32(out, crc), append32(out, size), append32(out, size);
        }
        append32(directory, 0x02014b50);
        append16(directory, 0x031e);
        fields(directory, false);
        append16(directory, static_cast<unsigned>(e.comment.size())), append16(directory, 0), append16(directory, 0);
        append32(directory, 0x81a40000), append32(directory, offset);
        directory += e.name + e.extra + e.comment;
    }
    const std::uint32_t at = static_cast<std::uint32_t>(out.size());
    out += directory;
    append32(out, 0x06054b50), append16(out, 0), append16(out, 0);
    append16(out, static_cast<unsigned>(entries.size())), append16(out, static_cast<unsigned>(entries.size()));
    append32(out, static_cast<std::uint32_t>(directory.size())), append32(out, at);
    append16(out, static_cast<unsigned>(archive_comment.size()));
    return out + archive_comment;
}

void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string slice(std::string_view bytes, std::size_t at, std::size_t size) { return std::string(bytes.substr(at, size)); }

// Each entry's content as libzip reads it (checking every CRC), and the archive comment.
std::map<std::string, std::string> libzip_contents(const fs::path& path, std::string* comment = nullptr) {
    std::map<std::string, std::string> out;
    int error = 0;
    zip_t* archive = zip_open(test::zip_name(path).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    EXPECT_NE(archive, nullptr) << "libzip error " << error;
    if (!archive) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(archive, i, 0, &st);
        std::string bytes(st.size, '\0');
        zip_file_t* file = zip_fopen_index(archive, i, 0);
        EXPECT_EQ(zip_fread(file, bytes.data(), bytes.size()), static_cast<zip_int64_t>(st.size)) << st.name;
        char probe;
        EXPECT_EQ(zip_fread(file, &probe, 1), 0) << st.name;  // end reached, CRC checked
        zip_fclose(file);
        out[st.name] = bytes;
    }
    if (comment) {
        int size = 0;
        const char* text = zip_get_archive_comment(archive, &size, 0);
        *comment = text ? std::string(text, size) : std::string();
    }
    zip_discard(archive);
    return out;
}

bool unzip_available() { return std::system("unzip -v >/dev/null 2>&1") == 0; }
bool unzip_tests_clean(const fs::path& path) {
    return std::system(("unzip -tqq '" + path.string() + "' >/dev/null 2>&1").c_str()) == 0;
}

std::string write_and_store(const TempDir& tmp, const std::string& archive, const std::vector<ChangedPart>& parts,
                            Expected<void>* result = nullptr) {
    fs::path path = tmp.path() / "a.zip";
    write_bytes(path, archive);
    PackageStore store;
    auto stored = store.store(path, archive, parts);
    EXPECT_TRUE(stored || result);
    if (result) *result = stored ? Expected<void>() : Expected<void>(stored.reason());
    return test::read_file(path);
}

TEST(ZipRewrite, UnchangedEntriesAreCopiedByteForByteAndChangedOnesReadEverywhere) {
    TempDir tmp;
    const std::string big(5000, 'x');
    const std::vector<RawEntry> entries = {
        {"first.xml", "<a>one</a>", false, true, "", "first comment"},
        {"word/document.xml", "<old/>", true, true, std::string("\x55\x54\x05\x00\x01\x10\x20\x30\x40", 9), "main"},
        {"described.bin", "no signature", true, false, "", ""},
        {"last.txt", big, false, true, std::string("\xca\xfe\x00\x00", 4), ""},
    };
    const std::string archive = make_zip(entries, "archive comment");
    const std::string changed = "<w:document>" + std::string(20000, 'y') + "</w:document>";
    const std::string stored = write_and_store(tmp, archive, {{"word/document.xml", changed}});

    auto before = read_zip_layout(archive), after = read_zip_layout(stored);
    ASSERT_TRUE(before && after);
    ASSERT_EQ(after->entries.size(), before->entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ZipEntry &old = before->entries[i], &now = after->entries[i];
        EXPECT_EQ(now.name, old.name);
        std::string old_central = slice(archive, old.central, old.central_size);
        std::string new_central = slice(stored, now.central, now.central_size);
        put32(old_central, 42, 0), put32(new_central, 42, 0);  // offsets may move
        if (old.name != "word/document.xml") {
            EXPECT_EQ(slice(stored, now.local, now.local_size), slice(archive, old.local, old.local_size)) << old.name;
            EXPECT_EQ(new_central, old_central) << old.name;
            continue;
        }
        // Deflated now, sizes in the header, no descriptor; name, times, extra and comment kept.
        EXPECT_EQ(get16(stored, now.local + 6), 0x0800);
        EXPECT_EQ(get16(stored, now.local + 8), 8);
        EXPECT_EQ(get32(stored, now.local + 14), zip_crc32(changed));
        EXPECT_EQ(get32(stored, now.local + 22), changed.size());
        EXPECT_LT(get32(stored, now.local + 18), changed.size() / 10);
        EXPECT_EQ(slice(stored, now.local + 10, 4), slice(archive, old.local + 10, 4));
        EXPECT_EQ(slice(stored, now.local_extra, now.local_extra_size), entries[i].extra);
        for (auto [at, size] : {std::pair{0, 6}, {12, 4}, {28, 14}})
            EXPECT_EQ(slice(new_central, at, size), slice(old_central, at, size)) << at;
        EXPECT_EQ(new_central.substr(kCentralHeaderSize), old_central.substr(kCentralHeaderSize));
    }

    std::string comment;
    auto contents = libzip_contents(tmp.path() / "a.zip", &comment);
    EXPECT_EQ(comment, "archive comment");
    EXPECT_EQ(contents, (std::map<std::string, std::string>{{"first.xml", "<a>one</a>"},
                                                           {"word/document.xml", changed},
                                                           {"described.bin", "no signature"},
                                                           {"last.txt", big}}));
    std::string ours;
    auto package = Package::open(tmp.path() / "a.zip");
    ASSERT_TRUE(package);
    ASSERT_TRUE(package->read("word/document.xml", ours));
    EXPECT_EQ(ours, changed);
    if (unzip_available()) {
        EXPECT_TRUE(unzip_tests_clean(tmp.path() / "a.zip"));
    }
}

TEST(ZipRewrite, SeveralPartsAnEmptyOneAndNamesInAnotherCase) {
    TempDir tmp;
    const std::string archive = make_zip({{"Word/Header1.xml", "h"}, {"keep", "k"}, {"word/footer1.xml", "f"}});
    write_and_store(tmp, archive, {{"word/header1.xml", "new header"}, {"word/footer1.xml", ""}});
    EXPECT_EQ(libzip_contents(tmp.path() / "a.zip"),
              (std::map<std::string, std::string>{{"Word/Header1.xml", "new header"}, {"keep", "k"}, {"word/footer1.xml", ""}}));
    if (unzip_available()) {
        EXPECT_TRUE(unzip_tests_clean(tmp.path() / "a.zip"));
    }
}

TEST(ZipRewrite, TheHuffmanCodeLearntFromOnePartServesPartsUnlikeIt) {
    std::string xml;
    for (int i = 0; i < 2000; ++i) xml += "<w:p><w:r><w:t>paragraph " + std::to_string(i) + "</w:t></w:r></w:p>";
    ASSERT_GE(xml.size(), 16u * 1024);  // long enough to learn a code from
    std::string every_byte;
    for (int round = 0; round < 3; ++round)
        for (int b = 255; b >= 0; --b) every_byte += static_cast<char>(b);
    PartDeflater deflater;
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    for (const std::string* part : {&xml, &every_byte, &xml}) {
        std::string packed = "kept";
        ASSERT_TRUE(deflater.deflate(*part, packed));
        ASSERT_EQ(packed.substr(0, 4), "kept");  // appended, not replaced
        std::string back(part->size(), '\0');
        std::size_t size = 0;
        EXPECT_EQ(libdeflate_deflate_decompress(inflater, packed.data() + 4, packed.size() - 4, back.data(), back.size(),
                                                &size),
                  LIBDEFLATE_SUCCESS);
        EXPECT_EQ(back.substr(0, size), *part);
    }
    libdeflate_free_decompressor(inflater);
}

TEST(ZipRewrite, APartTheArchiveLacksStoresNothing) {
    TempDir tmp;
    const std::string archive = make_zip({{"a", "1"}});
    Expected<void> result;
    EXPECT_EQ(write_and_store(tmp, archive, {{"b", "2"}}, &result), archive);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason(), Reason::cannot_write);
}

TEST(ZipRewrite, ArchivesOutsideThePlainFormatHaveNoLayout) {
    const std::string good = make_zip({{"a.xml", "alpha"}, {"b.xml", "beta"}});
    ASSERT_TRUE(read_zip_layout(good));
    const std::size_t end = good.size() - kEndRecordSize, second = good.find("b.xml") - kLocalHeaderSize;
    auto mutated = [&](auto change) {
        std::string bytes = good;
        change(bytes);
        return bytes;
    };
    const std::string cases[] = {
        good.substr(0, good.size() - 1),                                           // truncated
        good + "junk",                                                            // bytes after the end record
        mutated([&](std::string& b) { put16(b, 6, 0x0801); }),                     // encrypted entry
        mutated([&](std::string& b) { put16(b, end + 10, 3); }),                   // entry counts disagree
        mutated([&](std::string& b) { put32(b, end + 16, 0xFFFFFFFF); }),          // zip64 directory offset
        mutated([&](std::string& b) { b[kLocalHeaderSize] = 'z'; }),               // local name differs
        mutated([&](std::string& b) { put32(b, second, 0); }),                     // no local header there
        [] {  // two entries sharing bytes
            std::string b = make_zip({{"a", "1"}, {"a", "2"}});
            put32(b, b.rfind("PK\1\2") + 42, 0);
            return b;
        }(),
        mutated([&](std::string& b) { put32(b, good.find("PK\1\2") + 20, 0xFFFFFFFF); }),  // zip64 sizes
        make_zip({{"a", "x", false, true, std::string("\x01\x00\x00\x00", 4), ""}}),  // zip64 extra field
        make_zip({{"a", "x", true, true, "", ""}}).replace(kLocalHeaderSize + 2 + 4, 4, 4, '\0'),  // descriptor CRC
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_FALSE(read_zip_layout(cases[i])) << "case " << i;
}

TEST(ZipRewrite, AnArchiveWithoutALayoutIsStoredThroughLibzip) {
    TempDir tmp;
    fs::path path = tmp.path() / "d.docx";
    test::write_zip(path, {{"keep.xml", "<k/>"}, {"word/document.xml", "<old/>"}});
    // Bytes between the central directory and its end record.
    std::string original = test::read_file(path);
    original.insert(original.size() - kEndRecordSize, "gap!");
    ASSERT_FALSE(read_zip_layout(original));
    write_bytes(path, original);
    PackageStore store;
    ASSERT_TRUE(store.store(path, original, {{"word/document.xml", "<new/>"}}));
    EXPECT_EQ(libzip_contents(path), (std::map<std::string, std::string>{{"keep.xml", "<k/>"}, {"word/document.xml", "<new/>"}}));
}

TEST(ZipRewrite, AFailedWriteLeavesTheFileAndNothingBesideIt) {
    TempDir tmp;
    const std::string archive = make_zip({{"word/document.xml", "<old/>"}});
    fs::path path = tmp.path() / "d.docx";
    write_bytes(path, archive);
    fs::permissions(path, fs::perms(0640));
    if (test::file_modes_bind()) {
        // A directory that may not be written to: no temporary file can be made in it.
        fs::permissions(tmp.path(), fs::perms(0500));
        PackageStore store;
        EXPECT_FALSE(store.store(path, archive, {{"word/document.xml", "<new/>"}}));
        fs::permissions(tmp.path(), fs::perms(0700));
        EXPECT_EQ(test::read_file(path), archive);
        EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);
    }
    // A target that is a directory cannot be renamed over.
    fs::create_directory(tmp.path() / "dir.docx");
    PackageStore store;
    EXPECT_FALSE(store.store(tmp.path() / "dir.docx", archive, {{"word/document.xml", "<new/>"}}));
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 2);
    ASSERT_TRUE(store.store(path, archive, {{"word/document.xml", "<new/>"}}));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, fs::perms(0640));
}

}  // namespace
}  // namespace kestrane::docx
