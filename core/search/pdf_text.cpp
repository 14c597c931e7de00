// PDF: the text of every page through poppler's C++ library.

#include "core/search/material_text.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <memory>
#include <mutex>

namespace core {
namespace {

std::string Utf8Of(const poppler::ustring& text) {
    const poppler::byte_array bytes = text.to_utf8();
    return std::string(bytes.begin(), bytes.end());
}

/// Poppler writes what it finds wrong in a damaged file to the standard error stream; the
/// indexer reports the file as skipped instead.
void QuietPoppler() {
    static std::once_flag once;
    std::call_once(
        once, [] { poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr); });
}

} // namespace

MaterialText PdfText(const std::filesystem::path& file) {
    QuietPoppler();
    std::unique_ptr<poppler::document> document(poppler::document::load_from_file(file.string()));
    if (!document) {
        throw TextExtractionError("файл PDF повреждён или не является PDF");
    }
    if (document->is_locked()) {
        throw TextExtractionError("файл PDF защищён паролем");
    }
    MaterialText out;
    out.title = Utf8Of(document->info_key("Title"));
    const int pages = document->pages();
    for (int i = 0; i < pages; ++i) {
        const std::unique_ptr<poppler::page> page(document->create_page(i));
        if (page) {
            out.body += Utf8Of(page->text());
            out.body += '\n';
        }
    }
    return out;
}

} // namespace core
