// Searching the materials: word forms, letter case, the index kept up to date, bad files.

#include "autotests/core/search_fixtures.h"
#include "autotests/core/temp_dir.h"
#include "core/search/material_search.h"
#include "core/search/search_index.h"
#include "core/text/cp1251.h"

#include <xapian.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <set>

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

/// A guide's materials folder with its index in a cache folder beside it.
class SearchFolder {
public:
    // dir_ is built before this body runs, so Root can be created inside it; an empty materials
    // folder is enough for Find to be tried before any page exists.
    SearchFolder() { fs::create_directories(Root()); }

    fs::path Root() const { return dir_ / "Материалы"; }
    // The index is keyed by the guide folder dir_, not by Root, and lives under dir_/cache; the
    // eachGuideFolder test shows it sits two levels below that cache.
    fs::path Index() const { return core::SearchIndexFolder(dir_ / "cache", dir_.path()); }

    // Pages are stored in Windows-1251, so every test also covers the search decoding that
    // encoding back to UTF-8.
    void Page(const std::string& relative, const std::string& title, const std::string& body) {
        Write(relative,
              core::Utf8ToCp1251("<html><head><title>" + title + "</title></head><body><p>" + body +
                                 "</p></body></html>"));
    }
    void Write(const std::string& relative, const std::string& bytes) {
        // Building the path from a u8string makes the bytes of Russian names count as UTF-8,
        // whatever narrow encoding the platform uses for paths.
        const fs::path file = Root() / fs::path(std::u8string(relative.begin(), relative.end()));
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the next Update or Find.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    fs::path File(const std::string& relative) const {
        return Root() / fs::path(std::u8string(relative.begin(), relative.end()));
    }

    // Each log line from the update is appended to log, so a test can count and match the files it
    // reported.
    core::IndexUpdateCounts Update() {
        core::IndexUpdateOptions options;
        options.log = [this](const std::string& line) { log.push_back(line); };
        return core::UpdateSearchIndex(Root(), Index(), options);
    }

    /// The file names of the hits, best first.
    std::vector<std::string> Find(const std::string& query) {
        // A fresh MaterialSearch on each call sees the index as the last Update left it.
        core::MaterialSearch search(Root(), Index());
        std::vector<std::string> names;
        for (const auto& hit : search.Find(query)) {
            // Only the file name is kept: the cases compare names, and folder names such as "Урок
            // 1" repeat.
            const std::u8string name = hit.file.filename().u8string();
            names.emplace_back(name.begin(), name.end());
        }
        return names;
    }

    // log grows over every Update of this folder and is never cleared.
    std::vector<std::string> log;

private:
    TempDir dir_;
};

// Hits are compared as a set wherever the ranking is not under test; duplicate names would merge.
std::set<std::string> AsSet(const std::vector<std::string>& names) {
    return {names.begin(), names.end()};
}

} // namespace

TEST(MaterialSearch, findsEveryFormOfAWord_andOnlyPagesThatHaveIt) {
    SearchFolder guide;
    guide.Page("Урок 1/info.htm", "Что такое информация",
               "Информация — это сведения. Человек получает информацию органами чувств.");
    guide.Page("Урок 1/units.htm", "Единицы", "Восемь битов составляют байт; 1024 байта.");
    guide.Page("Урок 2/cpu.htm", "Устройство",
               "Процессор выполняет команды. Computers store bytes in memory.");
    guide.Page("Урок 2/pc.htm", "Компьютер", "Монитор и клавиатура; управление процессором.");
    guide.Update();

    // "команда процессора" shows that all typed words must match when some page has all of them.
    // "клавиатура информация" shows that, when no page has all of them, pages with any one of them
    // are returned. "урок" matches every page through its folder name, and blank input finds
    // nothing.
    const struct {
        const char* typed;
        std::set<std::string> hits;
    } cases[] = {
        {"информации", {"info.htm"}},
        {"информацию", {"info.htm"}},
        {"Информационный", {}}, // another word, another stem
        {"байтов", {"units.htm"}},
        {"бит", {"units.htm"}},
        {"процессором", {"cpu.htm", "pc.htm"}},
        {"процессоры", {"cpu.htm", "pc.htm"}},
        {"computer", {"cpu.htm"}},
        {"byte", {"cpu.htm"}},
        {"команда процессора", {"cpu.htm"}},               // both words: only the page with both
        {"клавиатура информация", {"pc.htm", "info.htm"}}, // none has both: either
        {"память", {}},
        {"урок", {"info.htm", "units.htm", "cpu.htm", "pc.htm"}}, // folder names
        {"units", {"units.htm"}},                                 // file names
        {"   ", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AsSet(guide.Find(c.typed)), c.hits) << c.typed;
    }
}

TEST(MaterialSearch, yoAndYeMatch_andLetterCaseNeverMatters) {
    SearchFolder guide;
    guide.Page("a.htm", "Ёлка", "Её объём растёт.");
    guide.Page("b.htm", "Елка", "Ее объем растет.");
    guide.Update();
    // Ё and Е are one letter for the search, and upper and lower case never count, in the pages
    // and in what is typed alike.
    for (const char* typed : {"ёлка", "елка", "ЁЛКА", "ЕЛКИ", "объём", "ОБЪЕМ", "растёт"}) {
        EXPECT_EQ(AsSet(guide.Find(typed)), (std::set<std::string>{"a.htm", "b.htm"})) << typed;
    }
}

TEST(MaterialSearch, hitCarriesTitleFolderAndSnippetWithTheFoundWordsMarked) {
    SearchFolder guide;
    guide.Page("Урок 1/info.htm", "Что такое информация",
               "Компьютер хранит &lt;биты&gt;, то есть нули и единицы.");
    guide.Write("Урок 1/Задачи.txt", core::Utf8ToCp1251("Сколько битов в байте?"));
    guide.Update();
    core::MaterialSearch search(guide.Root(), guide.Index());
    // "хранят" finds the page through the common stem of "хранит", and the snippet marks the word
    // as it stands in the page. The text file has no such word, so there is exactly one hit.
    const auto hits = search.Find("хранят");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].file, guide.File("Урок 1/info.htm"));
    EXPECT_EQ(hits[0].title, "Что такое информация");
    EXPECT_EQ(hits[0].folder, "Урок 1");
    EXPECT_THAT(hits[0].snippet, testing::HasSubstr("<b>хранит</b>"));
    EXPECT_THAT(hits[0].snippet, testing::HasSubstr("&lt;биты&gt;"));
    // Without a title of its own a hit is called by its file name.
    const auto untitled = search.Find("байт");
    ASSERT_EQ(untitled.size(), 1u);
    EXPECT_EQ(untitled[0].title, "Задачи.txt");
}

TEST(MaterialSearch, titleAndNameWeighMoreThanOneWordInTheText) {
    SearchFolder guide;
    guide.Page("a.htm", "Прочее", "Здесь однажды упомянут процессор среди многих других слов.");
    guide.Page("b.htm", "Процессор", "Главная часть компьютера.");
    guide.Update();
    // A vector is compared here, so order counts: a title match must rank above a single mention
    // in the body.
    EXPECT_EQ(guide.Find("процессор"), (std::vector<std::string>{"b.htm", "a.htm"}));
}

TEST(SearchIndex, update_readsOnlyNewAndChangedFiles_andDropsDeletedOnes) {
    SearchFolder guide;
    guide.Page("one.htm", "Один", "первый вариант");
    guide.Page("two.htm", "Два", "второй текст");
    guide.Page("three.htm", "Три", "третий текст");
    auto counts = guide.Update();
    // The first update reads all three pages.
    EXPECT_EQ(counts.read, 3u);

    counts = guide.Update();
    EXPECT_EQ(counts.read, 0u);
    EXPECT_EQ(counts.unchanged, 3u);

    // The new body is longer, so the file size changes as well as its time.
    guide.Page("one.htm", "Один", "исправленный вариант, длиннее прежнего");
    guide.Page("four.htm", "Четыре", "новый текст");
    fs::remove(guide.File("two.htm"));
    counts = guide.Update();
    // one.htm and four.htm are read, three.htm is unchanged, and two.htm is removed from the
    // index.
    EXPECT_EQ(counts.read, 2u);
    EXPECT_EQ(counts.unchanged, 1u);
    EXPECT_EQ(counts.removed, 1u);
    EXPECT_TRUE(guide.Find("первый").empty());
    EXPECT_EQ(guide.Find("исправленный"), std::vector<std::string>{"one.htm"});
    EXPECT_EQ(AsSet(guide.Find("текст")), (std::set<std::string>{"three.htm", "four.htm"}));
}

TEST(SearchIndex, sameSizeButNewTime_isReadAgain) {
    SearchFolder guide;
    guide.Page("one.htm", "Один", "кошка");
    guide.Update();
    // "кошка" and "мышка" are the same length in Windows-1251, so the size stays the same. The
    // time is pushed forward 5 s in case the rewrite leaves the file time as it was, so only the
    // time can show the change.
    guide.Page("one.htm", "Один", "мышка");
    fs::last_write_time(guide.File("one.htm"),
                        fs::last_write_time(guide.File("one.htm")) + std::chrono::seconds(5));
    EXPECT_EQ(guide.Update().read, 1u);
    EXPECT_EQ(guide.Find("мышка"), std::vector<std::string>{"one.htm"});
    EXPECT_TRUE(guide.Find("кошка").empty());
}

TEST(SearchIndex, deletedFile_leavesTheHitsBeforeTheNextUpdate) {
    SearchFolder guide;
    guide.Page("one.htm", "Один", "кошка");
    guide.Update();
    fs::remove(guide.File("one.htm"));
    // No Update runs after the removal, so hits for files no longer on disk must be dropped when
    // searching.
    EXPECT_TRUE(guide.Find("кошка").empty());
}

TEST(SearchIndex, damagedPdfAndFakeDocx_areSkippedAndLogged_andFoundByName) {
    SearchFolder guide;
    // Cutting the PDF to 60 bytes leaves a file that cannot be parsed.
    guide.Write("broken.pdf", testing_support::MakePdf({"text"}).substr(0, 60));
    guide.Write("fake.docx", "not a zip");
    guide.Write("good.pdf", testing_support::MakePdf({"Регистры процессора"}));
    testing_support::MakeDocx(guide.File("good.docx"), {"Оперативная память"});
    guide.Write("movie.mp4", "frames");
    guide.Write("picture.png", "pixels"); // the tree does not open it: not a material
    guide.Write(".hidden.htm", "<p>секрет</p>");
    const auto counts = guide.Update();
    // picture.png and .hidden.htm are not taken in, which leaves five counted as read; the two
    // failed files are among them and are also counted as skipped and logged.
    EXPECT_EQ(counts.read, 5u);
    EXPECT_EQ(counts.skipped, 2u);
    ASSERT_EQ(guide.log.size(), 2u);
    EXPECT_THAT(guide.log, testing::Contains(testing::HasSubstr("broken.pdf")));
    EXPECT_THAT(guide.log, testing::Contains(testing::HasSubstr("fake.docx")));
    EXPECT_EQ(guide.Find("регистр"), std::vector<std::string>{"good.pdf"});
    EXPECT_EQ(guide.Find("оперативной"), std::vector<std::string>{"good.docx"});
    // An unreadable file is still found by its name.
    EXPECT_EQ(guide.Find("broken"), std::vector<std::string>{"broken.pdf"});
    // Video is indexed only by name, since it has no text to read.
    EXPECT_EQ(guide.Find("movie"), std::vector<std::string>{"movie.mp4"});
    EXPECT_TRUE(guide.Find("picture").empty());
    EXPECT_TRUE(guide.Find("секрет").empty());
}

TEST(SearchIndex, indexHeldByAnotherWriter_isAGuideError_andADamagedOneIsBuiltAfresh) {
    SearchFolder guide;
    guide.Page("one.htm", "Один", "кошка");
    guide.Update();
    {
        // This writer holds the index's lock until the block ends, so Update must fail with the
        // guide's own error. The block closes it before the files are damaged.
        Xapian::WritableDatabase other(guide.Index().string());
        EXPECT_THROW(guide.Update(), core::SearchIndexError);
    }
    // Every file of the index is overwritten, so the database can no longer be opened.
    for (const auto& entry : fs::directory_iterator(guide.Index())) {
        std::ofstream(entry.path(), std::ios::binary) << "not an index";
    }
    // A damaged index gives no hits instead of throwing, and the next Update builds it again from
    // the one page.
    EXPECT_TRUE(guide.Find("кошка").empty());
    EXPECT_EQ(guide.Update().read, 1u);
    EXPECT_EQ(guide.Find("кошка"), std::vector<std::string>{"one.htm"});
}

TEST(SearchIndex, nothingIndexedYet_findsNothing) {
    SearchFolder guide;
    EXPECT_TRUE(guide.Find("что-нибудь").empty());
}

TEST(SearchIndex, eachGuideFolderHasAnIndexOfItsOwn) {
    TempDir dir;
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
    const fs::path cache = dir / "cache";
    // The guide folder is normalised first, so b/../a maps to the same index as a.
    EXPECT_EQ(core::SearchIndexFolder(cache, dir / "a"),
              core::SearchIndexFolder(cache, dir / "b" / ".." / "a"));
    EXPECT_NE(core::SearchIndexFolder(cache, dir / "a"), core::SearchIndexFolder(cache, dir / "b"));
    // Each index sits two levels below the cache folder.
    EXPECT_EQ(core::SearchIndexFolder(cache, dir / "a").parent_path().parent_path(), cache);
}

TEST(SearchIndex, demoGuide_lessonsAreFoundByRussianWordForms) {
    TempDir cache;
    const fs::path root = fs::path(GUIDE_DATA_DIR) / "Материалы";
    const fs::path index = core::SearchIndexFolder(cache.path(), GUIDE_DATA_DIR);
    // Runs on the demo guide with default options, so nothing is logged; not one of its files may
    // be skipped.
    const auto counts = core::UpdateSearchIndex(root, index);
    EXPECT_EQ(counts.skipped, 0u);
    core::MaterialSearch search(root, index);
    const struct {
        const char* typed;
        const char* lesson;
    } cases[] = {
        {"информации", "Урок 1. Информация и её измерение"},
        {"байтов", "Урок 1. Информация и её измерение"},
        {"процессором", "Урок 2. Устройство компьютера"},
    };
    for (const auto& c : cases) {
        std::set<std::string> folders;
        for (const auto& hit : search.Find(c.typed)) {
            folders.insert(hit.folder);
        }
        // Each lesson only has to appear among the hit folders: other lessons may match as well.
        EXPECT_TRUE(folders.count(c.lesson)) << c.typed;
    }
}
