/*
 * Turns source texts into test files. ParseQuestionSource fills a QuestionSource line by line and
 * checks each question once the next begins and once more at the end. ReadQuestionSource adds the
 * file name to the parser's errors. The two writers then produce the file either through the work
 * file and sealing steps or by driving the authoring wizard. LayOutDemoTests chooses the writer
 * per source file and skips tests that already exist.
 */
#include "guide/tool/demo_quizzes.h"

#include "core/errors/run_error.h"
#include "core/quiz/authoring_wizard.h"
#include "core/quiz/file_names.h"

#include <fstream>
#include <stdexcept>

namespace guide_tool {
namespace {

// Returned, not thrown, so that each caller throws it with the line it means.
std::runtime_error Mistake(int line, const std::string& what) {
    return std::runtime_error("line " + std::to_string(line) + ": " + what);
}

// A question is complete with its one right answer and at least one other.
void CheckComplete(const core::QuestionDraft& q, int line) {
    // Counts the filled answer slots and the marked ones; the parser sets a mark only together
    // with an answer.
    int answers = 0;
    int right = 0;
    for (int slot = 0; slot < core::kAnswerSlots; ++slot) {
        answers += q.Answers[slot].empty() ? 0 : 1;
        right += q.Marks[slot] ? 1 : 0;
    }
    if (right != 1 || answers < 2) {
        throw Mistake(line, "a question needs one right answer and at least two answers");
    }
    // A RunError from the wizard's own check is rethrown as runtime_error with the question's
    // line, so callers catch one kind of error.
    try {
        core::CheckQuestionDraft(q);
    } catch (const core::RunError& e) {
        throw Mistake(line, e.what());
    }
}

} // namespace

QuestionSource ParseQuestionSource(std::istream& in) {
    QuestionSource source;
    std::string text;
    int line = 0;
    // The line of the current "?", so a completeness error points at the question rather than at
    // the line that follows it.
    int questionLine = 0;
    int slot = 0;
    while (std::getline(in, text)) {
        ++line;
        // Drops the CR of CRLF sources; the file is opened in binary.
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        if (text.empty() || text[0] == '#') {
            continue;
        }
        // Each line is a kind character followed by a space, so a lone "?" is refused.
        if (text.size() < 2 || text[1] != ' ') {
            throw Mistake(line, "expected \"? \", \"+ \", \"- \", \"= \" or \"#\"");
        }
        const char kind = text[0];
        const std::string body = text.substr(2);
        if (body.empty()) {
            throw Mistake(line, "empty text");
        }
        if (kind == '=') {
            source.TestName = body;
        } else if (kind == '?') {
            // The previous question is complete only once the next one begins.
            if (!source.Questions.empty()) {
                CheckComplete(source.Questions.back(), questionLine);
            }
            // A new draft has no answers or marks; slot restarts at zero.
            source.Questions.push_back(core::QuestionDraft{body, {}, {}});
            questionLine = line;
            slot = 0;
        } else if (kind == '+' || kind == '-') {
            if (source.Questions.empty()) {
                throw Mistake(line, "an answer before any question");
            }
            // Answers fill the slots in order, and a sixth is refused.
            if (slot == core::kAnswerSlots) {
                throw Mistake(line, "more than five answers");
            }
            auto& q = source.Questions.back();
            q.Answers[slot] = body;
            q.Marks[slot] = kind == '+';
            ++slot;
        } else {
            throw Mistake(line, "expected \"? \", \"+ \", \"- \", \"= \" or \"#\"");
        }
    }
    // The last question has no following "?", so it is checked here. An empty source comes back
    // with no questions; the writers refuse that.
    if (!source.Questions.empty()) {
        CheckComplete(source.Questions.back(), questionLine);
    }
    return source;
}

QuestionSource ReadQuestionSource(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    try {
        return ParseQuestionSource(in);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(file.string() + ", " + e.what());
    }
}

void WritePreparedTest(const std::filesystem::path& target, const QuestionSource& source) {
    if (source.Questions.empty() || source.Questions.size() > 1000) {
        throw std::runtime_error("a prepared test needs 1 to 1000 questions");
    }
    // Removed first, so that no leftovers from an earlier run end up in the sealed file.
    const auto scratch = target.parent_path() / ".prepared-test";
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    const std::string name = "prepared";
    // As the wizard writes it: three questions give a header of 4.
    const int headerCount = static_cast<int>(source.Questions.size()) + 1;
    core::CreateWorkFile(scratch, name);
    for (std::size_t i = 0; i < source.Questions.size(); ++i) {
        // The flag marks the first record.
        core::AppendQuestionRecord(scratch, name, i == 0, headerCount, source.Questions[i]);
    }
    core::SealTestFile(scratch, name);
    // Only the sealed test file leaves the scratch folder.
    std::filesystem::rename(core::TestFilePath(scratch, name), target);
    std::filesystem::remove_all(scratch);
}

void WriteWizardTest(const std::filesystem::path& folder, const QuestionSource& source) {
    const auto count = static_cast<int>(source.Questions.size());
    if (count < 1 || count > core::kMaxQuestions) {
        throw std::runtime_error("a wizard-made test holds 1 to 25 questions");
    }
    core::AuthoringWizard wizard(folder);
    wizard.Open();
    // The second reply must have no notices and must leave the wizard entering questions;
    // otherwise the name was not taken.
    wizard.Answer(source.TestName);
    if (wizard.Answer(std::to_string(count)).Notices.size() != 0 ||
        wizard.State() != core::WizardState::Entering) {
        throw std::runtime_error("the wizard did not take the test name \"" + source.TestName +
                                 "\"");
    }
    core::WizardReply reply;
    // Only the last reply is kept. After the final question, the wizard must be closed and must
    // report exactly one notice, kTestAdded.
    for (const auto& question : source.Questions) {
        reply = wizard.Add(question);
    }
    if (wizard.State() != core::WizardState::Closed || reply.Notices.size() != 1 ||
        reply.Notices[0].text != core::kTestAdded) {
        throw std::runtime_error("the wizard did not finish the test \"" + source.TestName + "\"");
    }
}

void LayOutDemoTests(const std::filesystem::path& folder, const std::filesystem::path& sources) {
    for (const auto& entry : std::filesystem::directory_iterator(sources)) {
        const auto& file = entry.path();
        if (file.extension() != ".txt") {
            continue;
        }
        // gg.txt alone becomes the prepared test gg.wp; an existing gg.wp is kept.
        if (file.stem() == "gg") {
            const auto target = folder / "gg.wp";
            if (!std::filesystem::exists(target)) {
                WritePreparedTest(target, ReadQuestionSource(file));
            }
            continue;
        }
        const QuestionSource source = ReadQuestionSource(file);
        // Every other source needs a "=" line, because the test file is named after it.
        if (source.TestName.empty()) {
            throw std::runtime_error(file.string() + ": no \"= Test name\" line");
        }
        if (!std::filesystem::exists(core::TestFilePath(folder, source.TestName))) {
            WriteWizardTest(folder, source);
        }
    }
}

} // namespace guide_tool
