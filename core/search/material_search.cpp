/*
 * Answers word queries against the Xapian index of materials while the indexer may still be
 * writing it. Find opens the Reader on first use and reopens it on later calls to see new commits.
 * It parses the query with AND, falls back to OR, and builds each SearchHit from the stored path,
 * title and text. The stemmer and stemming strategy match the indexer's, so query terms and
 * document terms agree.
 */
#include "core/search/material_search.h"

#include "core/search/index_layout.h"
#include "core/search/word_stem.h"

#include <xapian.h>

namespace fs = std::filesystem;

namespace core {
namespace {

using namespace search_layout;

constexpr std::size_t kSnippetBytes = 180;

Xapian::Query ParseQuery(const Xapian::Database& db, const Xapian::Stem& stem,
                         const std::string& text, Xapian::Query::op words) {
    Xapian::QueryParser parser;
    parser.set_database(db);
    parser.set_stemmer(stem);
    // STEM_ALL_Z turns every word into a "Z"-prefixed stem, the same form the indexer writes.
    parser.set_stemming_strategy(Xapian::QueryParser::STEM_ALL_Z);
    parser.set_default_op(words);
    try {
        return parser.parse_query(text, Xapian::QueryParser::FLAG_DEFAULT);
    } catch (const Xapian::QueryParserError&) {
        // Stray quotes or brackets: take the words as they are.
        return parser.parse_query(text, 0);
    }
}

} // namespace

struct MaterialSearch::Reader {
    explicit Reader(const fs::path& folder) : db(folder.string()) {}
    Xapian::Database db;
    Xapian::Stem stem = RussianEnglishStem();
};

MaterialSearch::MaterialSearch(fs::path materialsRoot, fs::path indexFolder)
    : materialsRoot_(std::move(materialsRoot)), indexFolder_(std::move(indexFolder)) {}

MaterialSearch::~MaterialSearch() = default;

std::vector<SearchHit> MaterialSearch::Find(std::string_view query, std::size_t maxHits) {
    std::vector<SearchHit> hits;
    // A query of only blanks and tabs returns nothing without touching the index.
    if (query.find_first_not_of(" \t") == std::string_view::npos) {
        return hits;
    }
    try {
        if (!reader_) {
            reader_ = std::make_unique<Reader>(indexFolder_);
        } else {
            reader_->db.reopen();
        }
    } catch (const Xapian::DatabaseOpeningError&) {
        return hits; // nothing committed yet
    } catch (const Xapian::Error&) {
        reader_.reset(); // a damaged index: the next update builds it afresh
        return hits;
    }

    // The indexer may commit while the matches are read; the reader then starts afresh.
    for (int attempt = 0; attempt < 3; ++attempt) {
        try {
            hits.clear();
            Xapian::Enquire enquire(reader_->db);
            Xapian::MSet found;
            // OR is tried only when AND finds nothing and the query has at least two parts; for a
            // single word both give the same result.
            for (const auto words : {Xapian::Query::OP_AND, Xapian::Query::OP_OR}) {
                const Xapian::Query parsed =
                    ParseQuery(reader_->db, reader_->stem, std::string(query), words);
                enquire.set_query(parsed);
                found = enquire.get_mset(0, static_cast<Xapian::doccount>(maxHits));
                if (!found.empty() || parsed.get_num_subqueries() < 2) {
                    break;
                }
            }
            for (auto it = found.begin(); it != found.end(); ++it) {
                const Xapian::Document document = it.get_document();
                const fs::path relative = FromRelativeText(document.get_value(kPathSlot));
                SearchHit hit;
                hit.file = materialsRoot_ / relative;
                std::error_code error;
                // A failed check counts as absent too, since exists with an error code then
                // returns false.
                if (!fs::exists(hit.file, error)) {
                    continue; // deleted since it was indexed
                }
                hit.title = document.get_value(kTitleSlot);
                if (hit.title.empty()) {
                    // Without a stored title, "docs/intro.pdf" shows as "intro.pdf" in the folder
                    // "docs".
                    hit.title = RelativeText(relative.filename());
                }
                hit.folder = RelativeText(relative.parent_path());
                hit.snippet =
                    found.snippet(document.get_data(), kSnippetBytes, reader_->stem,
                                  Xapian::MSet::SNIPPET_BACKGROUND_MODEL, "<b>", "</b>", "…");
                hits.push_back(std::move(hit));
            }
            return hits;
        } catch (const Xapian::DatabaseModifiedError&) {
            // The next attempt rereads the matches from the refreshed database.
            reader_->db.reopen();
        } catch (const Xapian::Error&) {
            // Any other Xapian error drops the reader, so the next Find opens the index anew.
            reader_.reset();
            return {};
        }
    }
    return hits;
}

} // namespace core
