#pragma once
// The demo guide's tests, written from UTF-8 source texts in guide/quiz/ by the program's
// own code: the prepared test gg.wp (already in test-file form, installed by the
// catalogue's "Добавить из файла") and tests written through the authoring wizard.
//
// A source text holds one question after another:
//   # a comment            (ignored, as are blank lines)
//   = Test name            (the name a wizard-made test is saved under)
//   ? the question
//   + a right answer       (exactly one per question)
//   - a wrong answer       (one to four more; five answers at most)

#include "core/quiz/file_writer.h"

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace guide_tool {

struct QuestionSource {
    std::string TestName; ///< from the "=" line; empty when there is none
    std::vector<core::QuestionDraft> Questions;
};

/// Reads a source text. Throws std::runtime_error naming the line of any mistake: a line
/// of another kind, an answer before any question, a sixth answer, a question without its
/// one right answer or with only one answer, a text the test file cannot hold.
QuestionSource ParseQuestionSource(std::istream& in);
QuestionSource ReadQuestionSource(const std::filesystem::path& file);

/// Writes the questions as a test file named target (the header is the count plus one,
/// as the wizard writes it), through the work file and the sealing in a scratch folder
/// beside it, which is removed again.
void WritePreparedTest(const std::filesystem::path& target, const QuestionSource& source);

/// Writes the test through the authoring wizard, as a teacher would type it: its work
/// file and its test file in folder, named after source.TestName.
void WriteWizardTest(const std::filesystem::path& folder, const QuestionSource& source);

/// The demo guide's tests in folder from the sources in sources: gg.wp from gg.txt, and a
/// wizard-made test from every other "*.txt" there. A test whose file is there already is
/// kept as it is.
void LayOutDemoTests(const std::filesystem::path& folder, const std::filesystem::path& sources);

} // namespace guide_tool
