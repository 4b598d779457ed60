// The system encoding on POSIX systems: the locale's codeset, converted through iconv.

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "common/native_text.h"
#include "record/codeset_conversion.h"
#include "record/system_encoding.h"

namespace kestrane {

namespace {

// Converts the whole text; nothing on any character without an exact counterpart.
std::optional<std::string> convert(std::string_view text, const std::string& to, const std::string& from) {
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string input(text);
    char* in = input.data();
    std::size_t in_left = input.size();
    std::string output(input.size() * 2 + 16, '\0');
    std::size_t used = 0;
    bool ok = true;
    // The first passes convert the input; the last one (in == nullptr) ends any shift state.
    for (bool flushing = false;;) {
        char* out = output.data() + used;
        std::size_t out_left = output.size() - used;
        std::size_t result = flushing ? iconv(cd, nullptr, nullptr, &out, &out_left)
                                      : iconv(cd, &in, &in_left, &out, &out_left);
        used = static_cast<std::size_t>(out - output.data());
        if (result == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG) {
                output.resize(output.size() * 2);
                continue;
            }
            ok = false;  // EILSEQ or EINVAL: not representable or not valid input
            break;
        }
        // A positive count means characters were replaced by approximations.
        if (result > 0) {
            ok = false;
            break;
        }
        if (flushing) break;
        flushing = true;
    }
    iconv_close(cd);
    if (!ok) return std::nullopt;
    output.resize(used);
    return output;
}

}  // namespace

std::string locale_codeset() {
    // The environment's locale, read without changing the program's own.
    locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return "ANSI_X3.4-1968";  // no usable locale: C
    std::string codeset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    return codeset;
}

bool codeset_is_utf8(std::string_view codeset) {
    std::string key;
    for (char c : codeset)
        if (c != '-' && c != '_') key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key == "UTF8" || key == "ANSIX3.41968" || key == "ASCII" || key == "USASCII";
}

std::optional<std::string> encode_to_codeset(std::string_view utf8, std::string_view codeset) {
    if (codeset_is_utf8(codeset)) {
        if (valid_utf8(utf8) != utf8) return std::nullopt;
        return std::string(utf8);
    }
    return convert(utf8, std::string(codeset), "UTF-8");
}

std::optional<std::string> encode_for_system(std::string_view utf8) {
    return encode_to_codeset(utf8, locale_codeset());
}

std::string system_text_to_utf8(std::string_view system_text) {
    std::string codeset = locale_codeset();
    if (!codeset_is_utf8(codeset))
        if (auto text = convert(system_text, "UTF-8", codeset)) return *text;
    return valid_utf8(system_text);
}

}  // namespace kestrane

