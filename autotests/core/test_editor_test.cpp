// Editing a sealed test: walk, change, add, delete, save; refusals change nothing, and a
// failing save keeps the edits (the old test staying whole is WholeTest's).

#include "autotests/core/temp_dir.h"
#include "core/errors/run_error.h"
#include "core/exchange/test_exchange.h"
#include "core/quiz/authoring_wizard.h"
#include "core/quiz/test_editor.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TempDir;

// Builds a question with five answer slots: the right answer first and marked, one wrong answer,
// and three blanks.
core::QuestionDraft Draft(std::string question, std::string right, std::string wrong) {
    return {std::move(question),
            {std::move(right), std::move(wrong), "", "", ""},
            {true, false, false, false, false}};
}

class TestEditorTest : public testing::Test {
protected:
    // Each test starts from a sealed three-question test named Т, written whole and opened in the
    // editor at question 1.
    void SetUp() override {
        core::WriteWholeTest(
            dir_.path(), "Т",
            {Draft("Один?", "1", "0"), Draft("Два?", "2", "0"), Draft("Три?", "3", "0")});
        editor_.Open("Т");
    }

    std::vector<std::string> SavedQuestions() const {
        std::vector<std::string> texts;
        for (const auto& q : core::ReadTestQuestions(dir_ / "Т.tst")) {
            texts.push_back(q.Text);
        }
        return texts;
    }

    TempDir dir_;
    // Declared after dir_, so the folder exists and its path is set before the editor is built
    // from it.
    core::TestEditor editor_{dir_.path()};
};

TEST_F(TestEditorTest, ChangeAddDeleteThenSaveRewritesTheTestWhole) {
    ASSERT_EQ(editor_.Count(), 3);
    EXPECT_EQ(editor_.Current().Question, "Один?");
    auto changed = editor_.Current();
    changed.Question = "Один, изменённый?";
    // An empty string means accepted: Next stores the fields into the current question and moves
    // on.
    EXPECT_EQ(editor_.Next(changed), "");
    EXPECT_EQ(editor_.Number(), 2);
    EXPECT_EQ(editor_.Delete(), ""); // "Два?" goes
    EXPECT_EQ(editor_.Current().Question, "Три?");
    // Add keeps the given fields and inserts a blank question after the current one, which then
    // becomes current as number 3.
    EXPECT_EQ(editor_.Add(editor_.Current()), "");
    EXPECT_EQ(editor_.Number(), 3);
    EXPECT_EQ(editor_.Current().Question, "");
    // Previous stores Четыре? as question 3 before stepping back to Три?, which Save then writes
    // unchanged along with the rest.
    EXPECT_EQ(editor_.Previous(Draft("Четыре?", "4", "0")), "");
    EXPECT_EQ(editor_.Save(editor_.Current()), "");
    EXPECT_EQ(SavedQuestions(), (std::vector<std::string>{"Один, изменённый?", "Три?", "Четыре?"}));
    // The work file is rewritten as well; its first line reads 4 for the three saved questions.
    EXPECT_EQ(dir_.Read("Т.txt").substr(0, 3), "4\r\n"); // the work file follows
}

TEST_F(TestEditorTest, RefusalsKeepEverythingAsItWas) {
    const struct {
        core::QuestionDraft Fields;
        std::string Refusal;
    } cases[] = {
        {Draft("", "1", "0"), core::kEnterQuestion},
        {{"Без отметки?", {"1", "0", "", "", ""}, {}}, core::kMarkRightAnswer},
        {{"Отметка пустого?", {"1", "", "", "", ""}, {false, true, false, false, false}},
         core::kMarkRightAnswer},
        {Draft("Смайлик 😀", "1", "0"),
         "Символ «😀» нельзя сохранить в кодировке Windows-1251. Уберите его из текста."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Refusal);
        // Next and Save give the same refusal text, and neither moves the editor nor writes the
        // file.
        EXPECT_EQ(editor_.Next(c.Fields), c.Refusal);
        EXPECT_EQ(editor_.Save(c.Fields), c.Refusal);
        EXPECT_EQ(editor_.Number(), 1);
        EXPECT_EQ(editor_.Current().Question, "Один?");
    }
    EXPECT_EQ(SavedQuestions(), (std::vector<std::string>{"Один?", "Два?", "Три?"}));
    editor_.Delete();
    editor_.Delete();
    // Two deletions leave one question; the third deletion is refused, because a test keeps at
    // least one question.
    EXPECT_EQ(editor_.Delete(), core::kLastQuestionStays);
    EXPECT_EQ(editor_.Count(), 1);
}

TEST_F(TestEditorTest, FailingSaveThrowsAndKeepsTheEdits) {
    const std::string oldTest = dir_.Read("Т.tst");
    editor_.Delete();
    // A folder where the test file was: the new test cannot take its place.
    std::filesystem::remove(dir_ / "Т.tst");
    // A non-empty folder in the test file's place can be neither overwritten nor removed, so Save
    // fails with FileError.
    std::filesystem::create_directory(dir_ / "Т.tst");
    dir_.Write("Т.tst/keep", "x");
    EXPECT_THROW(editor_.Save(editor_.Current()), core::FileError);
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "Т.tst"));
    // Two questions remain after the deletion, so the failed Save dropped no edits.
    EXPECT_EQ(editor_.Count(), 2); // the edits stay for another try
}

} // namespace
