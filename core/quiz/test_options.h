#pragma once
// The teacher's options of one test: shuffled questions and answers, a number of questions
// drawn from the test, a time limit. They live in a small file beside the test file
// (AppDir + TestName + ".opt"), never inside it, so the test file stays readable by any
// copy of the program. The file is plain ASCII text (so UTF-8 and Windows-1251 alike), one
// "key=value" a line, CR LF written, LF alone read too:
//   shuffle_questions=1
//   shuffle_answers=1
//   questions=10
//   time_limit_minutes=20
// A key left out takes its default (no shuffling, every question, no limit); a test
// without the file has no options.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace core {

inline constexpr const char* kOptionsFileExtension = ".opt";
/// The longest time limit the options take, in minutes.
inline constexpr int kMaxTimeLimitMinutes = 9999;

struct TestOptions {
    /// Exam mode asks in a random order (trial mode always does).
    bool ShuffleQuestions = false;
    /// Each question's answers are shown in a random order.
    bool ShuffleAnswers = false;
    /// The session asks this many questions drawn from the test; 0 asks as the test does.
    int QuestionCount = 0;
    /// Exam mode ends when this many minutes are up; 0 sets no limit.
    int TimeLimitMinutes = 0;

    bool operator==(const TestOptions&) const = default;
};

/// AppDir + name + ".opt". Throws FileError "Invalid filename" as TestFileIn.
std::filesystem::path OptionsFilePath(const std::filesystem::path& appDir,
                                      std::string_view testName);
/// The options file of a test file: its ".tst" ending becomes ".opt".
std::filesystem::path OptionsFileOf(const std::filesystem::path& testFile);

/// The options file's text for these options (CR LF line ends).
std::string FormatTestOptions(const TestOptions& options);
/// The options a file's text holds; nothing for a text that is not such a file (a line
/// without "=", a key it does not know or twice, a value out of its range).
std::optional<TestOptions> ParseTestOptions(std::string_view text);

/// What reading an options file found.
struct OptionsReading {
    TestOptions Options;  ///< the defaults unless the file was read well
    bool Damaged = false; ///< the file is there but cannot be read or holds nonsense
};

/// Reads a test's options file; a missing file gives the defaults. Never throws: a test
/// whose options are damaged runs without them.
OptionsReading ReadTestOptions(const std::filesystem::path& optionsFile);

/// What the teacher sees on opening the options of a test whose options file is damaged.
std::string DamagedOptionsMessage(const std::filesystem::path& optionsFile);

/// Writes the options: the file is replaced whole or not at all; options that are all
/// defaults remove it. Throws FileError.
void SaveTestOptions(const std::filesystem::path& optionsFile, const TestOptions& options);

/// Removes the options file of a test file that is gone; the outcome is not reported, as
/// that of the test's own deletion is not.
void RemoveOptionsOf(const std::filesystem::path& testFile);

/// The options window's fields as typed. Blank number fields mean "all questions" and
/// "no limit".
struct OptionsInput {
    bool ShuffleQuestions = false;
    bool ShuffleAnswers = false;
    std::string QuestionCount;
    std::string TimeLimitMinutes;
};

/// The options the fields give for a test of testQuestions questions, or the Russian
/// message that says what is wrong. A question count equal to the test's own counts as
/// all questions.
std::variant<TestOptions, std::string> CheckOptionsInput(const OptionsInput& input,
                                                         int testQuestions);

} // namespace core
