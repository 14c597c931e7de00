// A test written whole from a list of questions, read back with every mark, and a bank
// file read in each of the three encodings a teacher's file may come in.

#include "autotests/core/temp_dir.h"
#include "core/errors/run_error.h"
#include "core/exchange/gift.h"
#include "core/exchange/import_text.h"
#include "core/exchange/test_exchange.h"
#include "core/text/cp1251.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using testing_support::TempDir;

// Two drafts with five answer slots each: empty strings are unused slots, and the bool array marks
// the right answers; the first question has a gap between its two answers.
std::vector<core::QuestionDraft> SampleDrafts() {
    return {
        {"Столица России?", {"Москва", "", "Казань", "", ""}, {true, false, false, false, false}},
        {"2+2=?", {"3", "4", "", "", ""}, {false, true, false, false, false}},
    };
}

TEST(WholeTest, WritesTheTestAndItsWorkFileAndReadsBackEveryAnswer) {
    TempDir dir;
    core::WriteWholeTest(dir.path(), "Т", SampleDrafts());
    // In the expected work file, empty slots leave no field, and \x02 stands just before each
    // answer whose mark is true (Москва and 4); everything after the first line goes through
    // Utf8ToCp1251.
    EXPECT_EQ(dir.Read("Т.txt"), "3\r\n" + core::Utf8ToCp1251("Столица России?\x01\x02Москва\x01"
                                                              "Казань\x01\r\n2+2=?\x01"
                                                              "3\x01\x02"
                                                              "4\x01\r\n"));
    EXPECT_EQ(dir.Read("Т.txt").substr(0, 3), "3\r\n");
    // The .tst is compared with the work file only by length; its content is checked through the
    // readers below.
    EXPECT_EQ(dir.Read("Т.tst").size(), dir.Read("Т.txt").size());
    // The third field matches the 1-based position of the marked answer among the kept answers:
    // Москва is first, 4 is second.
    const std::vector<core::ExchangeQuestion> expected{
        {"Столица России?", {"Москва", "Казань"}, 1, 1},
        {"2+2=?", {"3", "4"}, 2, 1},
    };
    EXPECT_EQ(core::ReadTestQuestions(dir / "Т.tst"), expected);
    const auto drafts = core::ReadTestDrafts(dir / "Т.tst");
    ASSERT_EQ(drafts.size(), 2u);
    EXPECT_EQ(drafts[0].Answers[1], "Казань"); // the empty slot is gone
    EXPECT_TRUE(drafts[1].Marks[1]);
}

TEST(WholeTest, FailingWriteLeavesTheOldTestWhole) {
    TempDir dir;
    core::WriteWholeTest(dir.path(), "Т", SampleDrafts());
    const std::string oldTest = dir.Read("Т.tst");
    const std::string oldWork = dir.Read("Т.txt");
    // Dropping a question and renaming the other makes the new test differ from the old one, so
    // files that stay unchanged show that nothing was written.
    auto drafts = SampleDrafts();
    drafts.pop_back();
    drafts[0].Question = "Изменённый вопрос";
    // Every chunk write fails with errno set to ENOSPC, as on a full disk.
    const core::ChunkWriter diskFull = [](std::FILE*, std::string_view) {
        errno = ENOSPC;
        return false;
    };
    EXPECT_THROW(core::WriteWholeTest(dir.path(), "Т", drafts, diskFull), core::FileError);
    EXPECT_EQ(dir.Read("Т.tst"), oldTest);
    EXPECT_EQ(dir.Read("Т.txt"), oldWork);
    // A text the test cannot hold stops everything before a byte is written.
    for (const char* text : {"Смайлик 😀", "Табуляция\tвнутри"}) {
        drafts[0].Question = text;
        try {
            core::WriteWholeTest(dir.path(), "Т", drafts);
            ADD_FAILURE() << "no error for " << text;
        } catch (const core::TextError& e) {
            // The wizard's own refusal of the same text.
            EXPECT_THROW(core::CheckStorableLine(text), core::TextError);
            // EXPECT_THROW drops the exception, so the check is called again to catch its message
            // for the comparison.
            try {
                core::CheckStorableLine(text);
            } catch (const core::TextError& wizards) {
                EXPECT_STREQ(e.what(), wizards.what());
            }
        }
        // Checked after each text, so the second refusal is also shown to leave the file alone.
        EXPECT_EQ(dir.Read("Т.tst"), oldTest);
    }
}

TEST(ImportEncodings, Utf8WithAndWithoutMarkAndWindows1251ReadAlike) {
    TempDir dir;
    const std::string gift = "Столица России? {=Москва ~Казань}\n";
    dir.Write("plain.gift", gift);
    // These three bytes are the UTF-8 byte order mark.
    dir.Write("bom.gift", "\xEF\xBB\xBF" + gift);
    dir.Write("cp1251.gift", core::Utf8ToCp1251(gift));
    for (const char* name : {"plain.gift", "bom.gift", "cp1251.gift"}) {
        SCOPED_TRACE(name);
        // All three files must come back as the same UTF-8 text, with the mark stripped and the
        // Windows-1251 bytes converted.
        const std::string text = core::ReadImportText(dir / name);
        EXPECT_EQ(text, gift);
        const auto questions = core::ParseGift(text);
        ASSERT_EQ(questions.size(), 1u);
        // In GIFT, = marks the right answer and ~ a wrong one; Answers keeps both in file order.
        EXPECT_EQ(questions[0].Answers, (std::vector<std::string>{"Москва", "Казань"}));
    }
}

} // namespace
