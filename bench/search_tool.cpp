// The materials search as a command, so a script can time it beside omindex and find:
//   search_tool guide DIR PAGES PDFS DOCX      lay out a generated guide's materials in DIR
//   search_tool index MATERIALS INDEX          bring the index up to date; prints the counts
//   search_tool search MATERIALS INDEX RUNS QUERY...
//                                              each query RUNS times; prints the median and
//                                              the worst time of one search in ms

#include "autotests/core/search_fixtures.h"
#include "core/search/material_search.h"
#include "core/search/search_index.h"
#include "core/text/cp1251.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Words of lessons on computing, in several of their forms, and a few English ones.
const std::vector<std::string> kWords{
    "информация", "информации", "информацию", "бит",         "битов",       "байт",
    "байта",      "байтов",     "процессор",  "процессора",  "процессором", "память",
    "памяти",     "программа",  "программы",  "программой",  "компьютер",   "компьютера",
    "устройство", "устройства", "данные",     "данных",      "файл",        "файлы",
    "папка",      "сеть",       "сети",       "алгоритм",    "алгоритмы",   "команда",
    "команды",    "ввод",       "вывод",      "монитор",     "клавиатура",  "мышь",
    "диск",       "дисков",     "текст",      "текста",      "число",       "чисел",
    "система",    "системы",    "счисления",  "кодирование", "объём",       "ёмкость",
    "и",          "в",          "на",         "с",           "для",         "это",
    "который",    "когда",      "урок",       "задача",      "ответ",       "вопрос",
    "processor",  "memory",     "bytes",      "network",     "computer",    "software"};

// Draws words uniformly from kWords, repeats allowed, and joins them with single blanks. It then
// passes the first byte through toupper and adds a full stop. Each word advances the shared
// generator by one draw.
std::string Sentence(std::mt19937& random, int words) {
    std::uniform_int_distribution<std::size_t> pick(0, kWords.size() - 1);
    std::string text;
    for (int i = 0; i < words; ++i) {
        text += (i ? " " : "") + kWords[pick(random)];
    }
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text + ".";
}

// Creates the missing parent folders first, then writes in binary mode so the Windows-1251 bytes
// and the \r\n line ends reach the file unchanged.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

/// Pages of about 3 KB of text in Windows-1251 without a charset, PDFs of three pages,
/// .docx files of ten paragraphs; twenty lessons.
void MakeGuide(const fs::path& root, int pages, int pdfs, int docx) {
    // A fixed seed makes every run lay out the same texts. The one generator serves pages, then
    // PDFs, then .docx files, so changing PAGES also changes the words of every PDF and .docx.
    std::mt19937 random(20260101);
    constexpr int kLessons = 20;
    // Files go round the twenty lesson folders by index: i 0 and i 20 land in "Урок 1", i 21 in
    // "Урок 2". A page, a PDF and a .docx of the same index share a folder.
    auto lesson = [&](int i) { return root / ("Урок " + std::to_string(i % kLessons + 1)); };
    for (int i = 0; i < pages; ++i) {
        std::string body;
        for (int p = 0; p < 20; ++p) {
            body += "<p>" + Sentence(random, 15) + "</p>\r\n";
        }
        const std::string page = "<html><head><title>" + Sentence(random, 4) +
                                 "</title><style>p { margin: 4px; }</style></head><body>" + body +
                                 "</body></html>\r\n";
        // The page is built in UTF-8 and converted whole, tags included. The file therefore holds
        // Windows-1251 bytes while the markup names no charset.
        WriteBytes(lesson(i) / ("page" + std::to_string(i) + ".htm"), core::Utf8ToCp1251(page));
    }
    for (int i = 0; i < pdfs; ++i) {
        std::vector<std::string> texts;
        for (int p = 0; p < 3; ++p) {
            texts.push_back(Sentence(random, 40));
        }
        WriteBytes(lesson(i) / ("task" + std::to_string(i) + ".pdf"),
                   testing_support::MakePdf(texts));
    }
    for (int i = 0; i < docx; ++i) {
        std::vector<std::string> paragraphs;
        for (int p = 0; p < 10; ++p) {
            paragraphs.push_back(Sentence(random, 20));
        }
        const fs::path file = lesson(i) / ("work" + std::to_string(i) + ".docx");
        // Made here because MakeDocx is handed the path rather than the bytes, unlike the two
        // kinds written through WriteBytes.
        fs::create_directories(file.parent_path());
        testing_support::MakeDocx(file, paragraphs, Sentence(random, 3));
    }
}

double Milliseconds(std::chrono::steady_clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "guide" && argc == 6) {
        // atoi gives 0 for a count that is not a number, so a mistyped argument lays out no files
        // of that kind rather than failing.
        MakeGuide(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
        return 0;
    }
    if (command == "index" && argc == 4) {
        core::IndexUpdateOptions options;
        // Log lines go to stderr, so stdout carries only the counts line.
        options.log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
        const auto counts = core::UpdateSearchIndex(argv[2], argv[3], options);
        std::printf("read=%zu unchanged=%zu removed=%zu skipped=%zu\n", counts.read,
                    counts.unchanged, counts.removed, counts.skipped);
        // Exit status 1 whenever any file was skipped, even though the rest were still indexed.
        return counts.skipped == 0 ? 0 : 1;
    }
    if (command == "search" && argc >= 6) {
        // The search is opened once, outside the timed span, so the times below cover Find alone.
        core::MaterialSearch search(argv[2], argv[3]);
        const int runs = std::atoi(argv[4]);
        std::vector<double> times;
        std::size_t hits = 0;
        for (int run = 0; run < runs; ++run) {
            // Queries are argv[5] onwards. Each run goes through all of them in order, so times
            // ends with RUNS times the query count entries.
            for (int q = 5; q < argc; ++q) {
                const auto start = std::chrono::steady_clock::now();
                hits += search.Find(argv[q]).size();
                times.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
            }
        }
        // Sorted so the median is the entry at size/2 and the worst is the last. With four times,
        // that is index 2, the upper of the two middle ones.
        std::sort(times.begin(), times.end());
        std::printf("searches=%zu hits=%zu median_ms=%.2f worst_ms=%.2f\n", times.size(), hits,
                    times[times.size() / 2], times.back());
        // Exit 1 when no query found anything across all runs, so a script can tell that nothing
        // matched.
        return hits ? 0 : 1;
    }
    std::fprintf(stderr, "usage: search_tool guide DIR PAGES PDFS DOCX | index MATERIALS INDEX | "
                         "search MATERIALS INDEX RUNS QUERY...\n");
    return 2;
}
