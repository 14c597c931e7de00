/*
 * Brings a Xapian index of a materials folder up to date with the files on disk. Update lists
 * searchable files with a size:time stamp and compares them with the path and stamp values the
 * index holds. It deletes documents whose files are gone, rewrites new or changed ones, and
 * commits every 700 ms so searches see progress. Each document holds title, file name, folder
 * words and text, a unique path term for replacement, and values the search reads back.
 * UpdateSearchIndex turns Xapian and filesystem errors into SearchIndexError.
 */
#include "core/search/search_index.h"

#include "core/materials/open_material.h"
#include "core/search/index_layout.h"
#include "core/search/material_text.h"
#include "core/search/word_stem.h"

#include <xapian.h>

#include <chrono>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;

namespace core {
namespace {

using namespace search_layout;

// What a hit's words weigh by where they stand: a title or a file name says more about a
// material than one word in its text.
constexpr Xapian::termcount kTitleWeight = 5;
constexpr Xapian::termcount kFileNameWeight = 3;
// Searches see new files after each commit; commits cost a disk flush each.
constexpr auto kCommitInterval = std::chrono::milliseconds(700);

// An entry of the index; present is set when its file is still listed, and entries left false are
// deleted.
struct HeldMaterial {
    Xapian::docid id = 0;
    std::string stamp;
    bool present = false;
};

// A listed file: its full path, its relative text (the key into held entries and the source of its
// path term), and its stamp.
struct FoundMaterial {
    fs::path file;
    std::string relative;
    std::string stamp;
};

std::string Stamp(const fs::directory_entry& entry, std::error_code& error) {
    const auto size = entry.file_size(error);
    if (error) {
        return {};
    }
    const auto time = entry.last_write_time(error);
    if (error) {
        return {};
    }
    // A file of 1234 bytes gives "1234:" and the raw tick count of its write time; stamps are only
    // compared for equality.
    return std::to_string(size) + ":" + std::to_string(time.time_since_epoch().count());
}

bool Hidden(const fs::path& path) {
    const auto name = path.filename().native();
    return !name.empty() && name[0] == '.';
}

/// Whether a file is a material for the search: one whose text it reads, or one the tree
/// opens.
bool Searchable(const fs::path& file) {
    // Files the tree opens but whose text is not read are still indexed, by name and folder words
    // only.
    return HasSearchableText(file) ||
           OpenMaterial(RelativeText(file)).action != OpenAction::Nothing;
}

/// Every material below the root, with its stamp; unreadable folders are passed over.
std::vector<FoundMaterial> ListMaterials(const fs::path& root) {
    std::vector<FoundMaterial> found;
    std::error_code error;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        const fs::directory_entry& entry = *it;
        // Hidden names start with "."; a hidden folder is not entered at all.
        if (Hidden(entry.path())) {
            if (entry.is_directory(error)) {
                it.disable_recursion_pending();
            }
            error.clear();
            continue;
        }
        if (!entry.is_regular_file(error) || !Searchable(entry.path())) {
            error.clear();
            continue;
        }
        std::string stamp = Stamp(entry, error);
        if (error) {
            error.clear();
            continue;
        }
        found.push_back(
            {entry.path(), RelativeText(entry.path().lexically_relative(root)), std::move(stamp)});
    }
    return found;
}

/// What the index holds: each material's document and stamp, by its relative path.
std::unordered_map<std::string, HeldMaterial> HeldMaterials(const Xapian::Database& db) {
    std::unordered_map<Xapian::docid, std::string> stamps;
    for (auto it = db.valuestream_begin(kStampSlot); it != db.valuestream_end(kStampSlot); ++it) {
        stamps.emplace(it.get_docid(), *it);
    }
    std::unordered_map<std::string, HeldMaterial> held;
    for (auto it = db.valuestream_begin(kPathSlot); it != db.valuestream_end(kPathSlot); ++it) {
        // A document without a stamp value gets "", which no listed stamp (always containing ":")
        // equals, so it is reread.
        held[*it] = {it.get_docid(), stamps[it.get_docid()], false};
    }
    return held;
}

/// Words of a name: dots, underscores and dashes part them as blanks do.
std::string NameWords(std::string name) {
    for (char& c : name) {
        if (c == '.' || c == '_' || c == '-') {
            c = ' ';
        }
    }
    return name;
}

/// The longest start of a UTF-8 text that fits in a number of bytes.
std::string_view Utf8Prefix(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) {
        return text;
    }
    // Steps back over continuation bytes (10xxxxxx): with a limit of 5 in "abcdя", where "я" takes
    // bytes 4 and 5, byte 5 is a continuation, so the text is cut at 4.
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) {
        --bytes;
    }
    return text.substr(0, bytes);
}

Xapian::Document MaterialDocument(Xapian::TermGenerator& words, const FoundMaterial& material,
                                  const MaterialText& text) {
    Xapian::Document document;
    words.set_document(document);
    const fs::path relative = FromRelativeText(material.relative);
    // Parts are indexed in turn with a position gap, so a phrase cannot match across title, file
    // name, folder and body; title words weigh five, file name words three.
    words.index_text(text.title, kTitleWeight);
    words.increase_termpos();
    words.index_text(NameWords(RelativeText(relative.filename())), kFileNameWeight);
    words.increase_termpos();
    words.index_text(NameWords(RelativeText(relative.parent_path())));
    words.increase_termpos();
    words.index_text(text.body);

    // The path term lets replace_document find this material's earlier document; the values are
    // what HeldMaterials and the search read back.
    document.add_boolean_term(PathTerm(material.relative));
    document.add_value(kPathSlot, material.relative);
    document.add_value(kStampSlot, material.stamp);
    document.add_value(kTitleSlot, text.title);
    // Only the first 16 KiB of text is stored for snippets, cut on a character boundary.
    document.set_data(std::string(Utf8Prefix(text.body, kSnippetTextBytes)));
    return document;
}

/// The writable index; a damaged or foreign one is dropped and built afresh.
Xapian::WritableDatabase OpenForWriting(const fs::path& folder) {
    fs::create_directories(folder);
    try {
        return Xapian::WritableDatabase(folder.string(), Xapian::DB_CREATE_OR_OPEN);
    } catch (const Xapian::DatabaseCorruptError&) {
    } catch (const Xapian::DatabaseVersionError&) {
    }
    // A corrupt index or one in an unsupported format is deleted with its folder and created
    // empty, so every material is read again.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return Xapian::WritableDatabase(folder.string(), Xapian::DB_CREATE_OR_OPEN);
}

} // namespace

fs::path SearchIndexFolder(const fs::path& cacheFolder, const fs::path& guideFolder) {
    std::error_code error;
    // Resolving links and ".." lets two spellings of one folder share an index; if that fails, the
    // absolute path is used.
    fs::path canonical = fs::weakly_canonical(guideFolder, error);
    if (error) {
        canonical = fs::absolute(guideFolder);
    }
    return cacheFolder / "search" / StableHashHex(RelativeText(canonical));
}

namespace {

IndexUpdateCounts Update(const fs::path& materialsRoot, const fs::path& indexFolder,
                         const IndexUpdateOptions& options) {
    auto log = [&options](const std::string& line) {
        if (options.log) {
            options.log(line);
        }
    };
    // stop is checked before each file, so a request takes effect after the file being read.
    auto stopped = [&options] { return options.stop && options.stop->load(); };

    Xapian::WritableDatabase db = OpenForWriting(indexFolder);
    auto held = HeldMaterials(db);
    IndexUpdateCounts counts;

    std::vector<const FoundMaterial*> toRead;
    const std::vector<FoundMaterial> found = ListMaterials(materialsRoot);
    for (const FoundMaterial& material : found) {
        const auto it = held.find(material.relative);
        if (it != held.end()) {
            it->second.present = true;
            if (it->second.stamp == material.stamp) {
                ++counts.unchanged;
                continue;
            }
        }
        toRead.push_back(&material);
    }
    for (const auto& [relative, material] : held) {
        if (!material.present) {
            db.delete_document(material.id);
            ++counts.removed;
        }
    }

    Xapian::TermGenerator words;
    words.set_stemmer(RussianEnglishStem());
    words.set_stemming_strategy(Xapian::TermGenerator::STEM_ALL_Z);
    auto lastCommit = std::chrono::steady_clock::now();
    for (const FoundMaterial* material : toRead) {
        if (stopped()) {
            break;
        }
        MaterialText text;
        if (HasSearchableText(material->file)) {
            try {
                text = ReadMaterialText(material->file);
            } catch (const std::exception& error) {
                log("Поиск: пропущен файл \"" + RelativeText(material->file) +
                    "\": " + error.what());
                ++counts.skipped;
                text = {};
            }
        }
        // Adds the document or replaces the earlier one for this path; read counts skipped files
        // too.
        db.replace_document(PathTerm(material->relative), MaterialDocument(words, *material, text));
        ++counts.read;
        if (std::chrono::steady_clock::now() - lastCommit > kCommitInterval) {
            db.commit();
            lastCommit = std::chrono::steady_clock::now();
            if (options.committed) {
                options.committed();
            }
        }
    }
    // Commits even after a stop; unread files keep their old stamps, or have no document, so the
    // next update reads them.
    db.commit();
    if (options.committed) {
        options.committed();
    }
    return counts;
}

} // namespace

IndexUpdateCounts UpdateSearchIndex(const fs::path& materialsRoot, const fs::path& indexFolder,
                                    const IndexUpdateOptions& options) {
    // Xapian's errors are not standard exceptions; the callers see one of the guide's.
    try {
        return Update(materialsRoot, indexFolder, options);
    } catch (const Xapian::Error& error) {
        throw SearchIndexError("индекс поиска не обновлён: " + error.get_description());
    } catch (const fs::filesystem_error& error) {
        throw SearchIndexError(std::string("индекс поиска не обновлён: ") + error.what());
    }
}

} // namespace core
