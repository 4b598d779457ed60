/*
 * Builds one corpus document's list of parts and writes that list out as a zip through libzip.
 * corpus_document_parts seeds a generator from the corpus seed and the document number, makes the
 * stories, and pairs them with the fixed parts in a set entry order. write_package adds each part
 * as an in-memory buffer and gives every entry deflate level 6 and one fixed DOS timestamp. libzip
 * reads the buffers during zip_close, so the parts vector must stay alive and unchanged until
 * write_package returns.
 */
#include "bench/corpus_package.h"

#include <zip.h>

#include "bench/corpus_document.h"
#include "bench/corpus_parts.h"
#include "bench/corpus_random.h"

namespace kestrane::bench {

namespace {

// A DOS date stores the years since 1980 in bits 9–15, the month in bits 5–8 and the day in bits
// 0–4, so (0, 1, 1) is the earliest date it can hold. Together with midnight, this keeps entry
// times independent of when the corpus is built.
constexpr zip_uint16_t dos_date_1980_01_01 = (0 << 9) | (1 << 5) | 1;
constexpr zip_uint16_t dos_time_midnight = 0;

}  // namespace

std::vector<PackagePart> corpus_document_parts(std::uint64_t seed, std::size_t number,
                                               std::size_t paragraphs, std::size_t repeat) {
    // The seed is mixed with the document number times a constant, and one step of a fresh
    // generator spreads that value, so neighbouring numbers start from unrelated states. The same
    // seed and number always give the same stories.
    CorpusRandom random(CorpusRandom(seed ^ (number * 0xD1B54A32D192ED03ull)).next());
    DocumentStories stories = make_stories(random, number, paragraphs, repeat);
    // The entry order of a word processor's own packages.
    return {
        {"[Content_Types].xml", content_types_xml()},
        {"_rels/.rels", package_rels_xml()},
        {"word/document.xml", std::move(stories.document)},
        {"word/_rels/document.xml.rels", document_rels_xml()},
        {"word/header1.xml", std::move(stories.header1)},
        {"word/_rels/header1.xml.rels", header1_rels_xml()},
        {"word/media/image1.png", logo_png()},
        {"word/footer1.xml", std::move(stories.footer1)},
        {"word/header2.xml", std::move(stories.header2)},
        {"word/numbering.xml", numbering_xml()},
        {"word/theme/theme1.xml", theme_xml()},
        {"word/settings.xml", settings_xml(stories.revisions)},
        {"word/styles.xml", styles_xml()},
        {"word/webSettings.xml", web_settings_xml()},
        {"word/fontTable.xml", font_table_xml()},
        {"docProps/core.xml", core_xml(number)},
        {"docProps/app.xml", app_xml(stories)},
    };
}

bool write_package(const std::filesystem::path& file, const std::vector<PackagePart>& parts,
                   std::string& error) {
    int code = 0;
    // ZIP_TRUNCATE empties an existing file, so no stale entries survive. With no archive handle,
    // failure leaves only a numeric code, which a temporary zip_error_t turns into text.
    zip_t* archive = zip_open(file.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        error = zip_error_strerror(&e);
        zip_error_fini(&e);
        return false;
    }
    for (const PackagePart& part : parts) {
        // The buffers outlive zip_close, which is when libzip reads them.
        zip_source_t* source = zip_source_buffer(archive, part.data.data(), part.data.size(), 0);
        // libzip takes ownership of the source only when zip_file_add succeeds, so on failure the
        // source is freed here. Entry names are flagged as UTF-8.
        zip_int64_t index = source ? zip_file_add(archive, part.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source) zip_source_free(source);
            error = zip_strerror(archive);
            zip_discard(archive);
            return false;
        }
        auto i = static_cast<zip_uint64_t>(index);
        // Any failure from here on discards the whole archive, so nothing is written for this
        // package.
        if (zip_set_file_compression(archive, i, ZIP_CM_DEFLATE, 6) < 0 ||
            zip_file_set_dostime(archive, i, dos_time_midnight, dos_date_1980_01_01, 0) < 0) {
            error = zip_strerror(archive);
            zip_discard(archive);
            return false;
        }
    }
    // A failed zip_close leaves the archive open, so it is still discarded here to release it.
    if (zip_close(archive) < 0) {
        error = zip_strerror(archive);
        zip_discard(archive);
        return false;
    }
    return true;
}

}  // namespace kestrane::bench
