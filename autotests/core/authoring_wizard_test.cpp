// The authoring wizard's state machine: prompts, bounds, questions, sealing, closing.

#include "autotests/core/temp_dir.h"
#include "core/errors/run_error.h"
#include "core/quiz/authoring_wizard.h"
#include "core/quiz/file_names.h"
#include "core/quiz/file_reader.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace core;
using testing_support::TempDir;

namespace {

using Kind = WizardNotice::Kind;

// Drives the test-authoring wizard through scripted runs and checks each reply and the files it
// leaves behind. A script is a list of steps. Each step is an event fed to the wizard (open,
// answer a prompt, add a question, close) paired with the state, prompt, notices and flags the
// reply must carry. After the last step the work file's bytes and the test file's existence are
// compared. The remaining tests check the question counters, a vanished work file, replacing an
// existing test file and retrying a failed sealing.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Builds a question with two answers, only the first marked; Record below gives the bytes such a
// question is written as.
QuestionDraft Marked(const std::string& question) {
    return QuestionDraft{question, {"да", "нет"}, {true, false}};
}

// One event and what the wizard must answer to it.
struct Step {
    // The event, text and draft are the input; the fields after them are the reply and state the
    // wizard must show afterwards.
    enum class Event { Open, Answer, Add, Close } event;
    std::string text; // the answer to a prompt
    QuestionDraft draft{};

    // Has no default, so every helper below must name the state expected after its event.
    WizardState state;
    WizardPrompt ask = WizardPrompt::None;
    std::vector<WizardNotice> notices = {};
    bool clearFields = false;
    bool back = false;
};

// Opening always begins by asking for the test's name.
Step Open() {
    return {Step::Event::Open, "", {}, WizardState::Naming, WizardPrompt::TestName};
}
// By default the name is taken and the count is asked next; the other arguments describe a name
// that is refused.
Step Name(std::string text, WizardState state = WizardState::Counting,
          WizardPrompt ask = WizardPrompt::QuestionCount, std::vector<WizardNotice> notices = {}) {
    return {Step::Event::Answer, std::move(text), {}, state, ask, std::move(notices)};
}
Step Count(std::string text, WizardState state, WizardPrompt ask = WizardPrompt::None,
           std::vector<WizardNotice> notices = {}, bool clear = false, bool back = false) {
    return {Step::Event::Answer, std::move(text), {}, state, ask, std::move(notices), clear, back};
}
// A count in range moves the wizard to entering questions and clears the fields.
Step Accepted(std::string count) {
    return Count(std::move(count), WizardState::Entering, WizardPrompt::None, {}, true);
}
// A count out of range closes the wizard and returns to the catalogue.
Step Refused(std::string count) {
    return Count(std::move(count), WizardState::Closed, WizardPrompt::None, {}, false, true);
}
Step Add(QuestionDraft draft, std::vector<WizardNotice> notices, bool clear = false,
         WizardState state = WizardState::Entering, bool back = false) {
    return {Step::Event::Add,
            "",
            std::move(draft),
            state,
            WizardPrompt::None,
            std::move(notices),
            clear,
            back};
}
// A question before the last reports kQuestionAdded and clears the fields for the next one.
Step Added(const std::string& question) {
    return Add(Marked(question), {{Kind::Message, kQuestionAdded}}, true);
}
// The last question seals the test: the reply carries kTestAdded, the wizard closes and returns to
// the catalogue, and the fields are not cleared.
Step Sealed(const std::string& question) {
    return Add(Marked(question), {{Kind::Message, kTestAdded}}, false, WizardState::Closed, true);
}
// Closing ends in Closed and returns to the catalogue.
Step Close() {
    return {Step::Event::Close, "", {}, WizardState::Closed, WizardPrompt::None, {}, false, true};
}

struct Script {
    const char* title;
    std::vector<Step> steps;
    // What the folder holds afterwards: the work file's bytes ("-" for none) and whether
    // the test file exists.
    std::string workFile;
    bool testFile;
    std::string testName = "Тест";
};

// On failure gtest prints the parameter, so printing the title names the failing script.
std::ostream& operator<<(std::ostream& out, const Script& s) {
    return out << s.title;
}

// Sends a step's event to the matching wizard call. The return after the switch only covers a
// value outside the enumeration.
WizardReply Feed(AuthoringWizard& wizard, const Step& step) {
    switch (step.event) {
    case Step::Event::Open:
        return wizard.Open();
    case Step::Event::Answer:
        return wizard.Answer(step.text);
    case Step::Event::Add:
        return wizard.Add(step.draft);
    case Step::Event::Close:
        return wizard.Close();
    }
    return {};
}

// The error quotes the answer as typed, so two blanks get their own message text.
const std::string kNotInteger = "'abc' is not a valid integer value";
const std::string kBlanksNotInteger = "'  ' is not a valid integer value";

// Records: the question, FieldEnd, then the marked "да" and "нет" (Windows-1251 bytes).
std::string Record(const std::string& question) {
    // Each record ends with CR LF. In the scripts the work file starts with a header holding the
    // count plus one, so a count of 2 puts "3\r\n" before the first record.
    return question + "\x01\x02\xE4\xE0\x01\xED\xE5\xF2\x01\r\n";
}

class WizardScript : public ::testing::TestWithParam<Script> {};

// Each step is checked in turn, with SCOPED_TRACE naming its index. Afterwards, "-" in workFile
// means the work file must not exist.
TEST_P(WizardScript, runsAsTheStateTableSays) {
    const Script& script = GetParam();
    TempDir dir;
    AuthoringWizard wizard(dir.path());
    for (std::size_t i = 0; i < script.steps.size(); ++i) {
        const Step& step = script.steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        const WizardReply reply = Feed(wizard, step);
        EXPECT_EQ(wizard.State(), step.state);
        EXPECT_EQ(reply.Ask, step.ask);
        EXPECT_EQ(reply.Notices, step.notices);
        EXPECT_EQ(reply.ClearFields, step.clearFields);
        EXPECT_EQ(reply.BackToCatalogue, step.back);
    }
    const auto work = WorkFilePath(dir.path(), script.testName);
    if (script.workFile == "-") {
        EXPECT_FALSE(std::filesystem::exists(work));
    } else {
        EXPECT_EQ(ReadBytes(work), script.workFile);
    }
    EXPECT_EQ(std::filesystem::exists(TestFilePath(dir.path(), script.testName)), script.testFile);
}

// Count 25 is taken, while 26, 0 and -3 are refused. An empty answer is asked again silently, two
// blanks give an error, and " 3" is taken. A 300-letter name passes the name prompt and is only
// refused once the count is answered, which sends the wizard back to naming. Texts are checked
// before anything is written, and an Add after Close changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Wizard, WizardScript,
    ::testing::Values(
        Script{"count 25 is accepted and makes an empty work file",
               {Open(), Name("Тест"), Accepted("25")},
               "",
               false},
        Script{"count 26 leads back to the catalogue without a work file",
               {Open(), Name("Тест"), Refused("26")},
               "-",
               false},
        Script{"count 0 likewise", {Open(), Name("Тест"), Refused("0")}, "-", false},
        Script{"count -3 likewise", {Open(), Name("Тест"), Refused("-3")}, "-", false},
        Script{"empty answers are asked again without a message",
               {Open(), Name("", WizardState::Naming, WizardPrompt::TestName), Name("Тест"),
                Count("", WizardState::Counting, WizardPrompt::QuestionCount), Accepted("2")},
               "",
               false},
        Script{"a count that is not a whole number shows the error and is asked again",
               {Open(), Name("Тест"),
                Count("abc", WizardState::Counting, WizardPrompt::QuestionCount,
                      {{Kind::Error, kNotInteger}}),
                Count("  ", WizardState::Counting, WizardPrompt::QuestionCount,
                      {{Kind::Error, kBlanksNotInteger}}),
                Accepted(" 3")},
               "",
               false},
        Script{"names leading out of the folder are refused and asked again",
               {Open(),
                Name("../Тест", WizardState::Naming, WizardPrompt::TestName,
                     {{Kind::Message, kNameLeavesFolder}}),
                Name("a\\b", WizardState::Naming, WizardPrompt::TestName,
                     {{Kind::Message, kNameLeavesFolder}}),
                Name("..", WizardState::Naming, WizardPrompt::TestName,
                     {{Kind::Message, kNameLeavesFolder}}),
                Name(".", WizardState::Naming, WizardPrompt::TestName,
                     {{Kind::Message, kNameLeavesFolder}}),
                Name("Тест"), Accepted("1")},
               "",
               false},
        Script{"a name the file system refuses is asked again after the count",
               {Open(), Name(std::string(300, 'x')),
                Count("2", WizardState::Naming, WizardPrompt::TestName,
                      {{Kind::Message, kNameRefused}}),
                Name("Тест"), Accepted("2")},
               "",
               false},
        Script{"count 1 seals at the first question, without \"Вопрос добавлен\"",
               {Open(), Name("Тест"), Accepted("1"), Sealed("Q")},
               "2\r\n" + Record("Q"),
               true},
        Script{"an empty question is refused and nothing is written",
               {Open(), Name("Тест"), Accepted("2"), Added("Q1"),
                Add(QuestionDraft{"", {"да"}, {true}}, {{Kind::Message, kEnterQuestion}})},
               "3\r\n" + Record("Q1"),
               false},
        Script{"a question of blanks only is accepted",
               {Open(), Name("Тест"), Accepted("1"), Sealed("  ")},
               "2\r\n" + Record("  "),
               true},
        Script{"a question without a marked answer text is refused",
               {Open(), Name("Тест"), Accepted("1"),
                Add(QuestionDraft{"Q", {"да", "нет"}, {false, false}},
                    {{Kind::Message, kMarkRightAnswer}}),
                Add(QuestionDraft{"Q", {"да", "", "нет"}, {false, true, false}},
                    {{Kind::Message, kMarkRightAnswer}})},
               "",
               false},
        Script{"texts the test file cannot hold are refused before anything is written",
               {Open(), Name("Тест"), Accepted("1"),
                Add(QuestionDraft{"Q\tтабуляция", {"да"}, {true}},
                    {{Kind::Message,
                      "Текст содержит управляющие символы (перевод строки, табуляцию и т. п.). "
                      "Уберите их из текста."}}),
                Add(QuestionDraft{"Q", {"да 😀"}, {true}},
                    {{Kind::Message,
                      "Символ «😀» нельзя сохранить в кодировке Windows-1251. Уберите его "
                      "из текста."}})},
               "",
               false},
        Script{"closing after two of five leaves three lines and no test file",
               {Open(), Name("Тест"), Accepted("5"), Added("Q1"), Added("Q2"), Close(),
                Add(Marked("Q3"), {}, false, WizardState::Closed)},
               "6\r\n" + Record("Q1") + Record("Q2"),
               false},
        Script{"opening again forgets the earlier run; the name's work file is emptied",
               {Open(), Name("Тест"), Accepted("3"), Added("Q1"), Close(), Open(), Name("Тест"),
                Accepted("2"), Added("A"), Sealed("B")},
               "3\r\n" + Record("A") + Record("B"),
               true}));

// QuestionNumber is one more than the questions written (2 written, so 3). QuestionsLeft is the
// count less those written: 4 − 2 = 2.
TEST(Wizard, labelShowsTheNumberOfTheQuestionBeingEntered) {
    TempDir dir;
    AuthoringWizard wizard(dir.path());
    wizard.Open();
    wizard.Answer("Тест");
    wizard.Answer("4");
    EXPECT_EQ(wizard.QuestionNumber(), 1);
    wizard.Add(Marked("Q1"));
    wizard.Add(Marked("Q2"));
    EXPECT_EQ(wizard.QuestionNumber(), 3);
    EXPECT_EQ(wizard.QuestionsWritten(), 2);
    EXPECT_EQ(wizard.QuestionsLeft(), 2);
}

// With the work file gone, Add returns an empty reply, writes nothing and does not create the file
// again.
TEST(Wizard, aMissingWorkFileMakesAddDoNothing) {
    TempDir dir;
    AuthoringWizard wizard(dir.path());
    wizard.Open();
    wizard.Answer("Тест");
    wizard.Answer("2");
    std::filesystem::remove(WorkFilePath(dir.path(), "Тест"));
    const WizardReply reply = wizard.Add(Marked("Q1"));
    EXPECT_TRUE(reply.Notices.empty());
    EXPECT_FALSE(reply.ClearFields);
    EXPECT_EQ(wizard.QuestionsWritten(), 0);
    EXPECT_FALSE(std::filesystem::exists(WorkFilePath(dir.path(), "Тест")));
}

// The old test file survives until the last question. After sealing, an empty answer text is
// dropped, so the second record keeps only "b". CorrectAnswer counts from 1 among the kept
// answers: "c" gives 3 and "b" gives 1. HeaderCount is the count plus one, so 2 questions give 3.
TEST(Wizard, sealingReplacesAnEarlierTestOfTheName_andTheSessionReadsItWhole) {
    TempDir dir;
    dir.Write("Тест.tst", "old");
    AuthoringWizard wizard(dir.path());
    wizard.Open();
    wizard.Answer("Тест");
    wizard.Answer("2");
    EXPECT_EQ(dir.Read("Тест.tst"), "old"); // nothing replaced before the last question
    wizard.Add(QuestionDraft{"Первый", {"a", "b", "c"}, {false, false, true}});
    wizard.Add(QuestionDraft{"Второй", {"", "b"}, {true, true}});
    const TestFileIndex file = TestFileIndex::Load(TestFilePath(dir.path(), "Тест"));
    EXPECT_EQ(file.QuestionCount(), 2);
    EXPECT_EQ(file.HeaderCount(), 3);
    EXPECT_EQ(file.Record(0).CorrectAnswer, 3);
    EXPECT_EQ(file.Record(1).Answers, std::vector<std::string>{"b"});
    EXPECT_EQ(file.Record(1).CorrectAnswer, 1);
}

// A folder where the test file goes makes sealing throw FileError, leaving the wizard in Sealing
// with the work file complete.
TEST(Wizard, aFailedSealingIsTriedAgainByTheNextAdd) {
    TempDir dir;
    // A folder where the test file should go: the sealing cannot put the file there.
    std::filesystem::create_directory(TestFilePath(dir.path(), "Тест"));
    AuthoringWizard wizard(dir.path());
    wizard.Open();
    wizard.Answer("Тест");
    wizard.Answer("1");
    EXPECT_THROW(wizard.Add(Marked("Q")), FileError);
    EXPECT_EQ(wizard.State(), WizardState::Sealing);
    EXPECT_EQ(ReadBytes(WorkFilePath(dir.path(), "Тест")), "2\r\n" + Record("Q"));

    // Once the way is clear, any Add retries the sealing and ignores the draft. The work file
    // stays as it was, and the test file holds the one question.
    std::filesystem::remove(TestFilePath(dir.path(), "Тест"));
    const WizardReply reply = wizard.Add(QuestionDraft{}); // the fields no longer matter
    EXPECT_EQ(reply.Notices, (std::vector<WizardNotice>{{Kind::Message, kTestAdded}}));
    EXPECT_TRUE(reply.BackToCatalogue);
    EXPECT_EQ(wizard.State(), WizardState::Closed);
    EXPECT_EQ(ReadBytes(WorkFilePath(dir.path(), "Тест")), "2\r\n" + Record("Q"));
    EXPECT_EQ(TestFileIndex::Load(TestFilePath(dir.path(), "Тест")).QuestionCount(), 1);
}

} // namespace
