/*
 * Reads and writes a test's options file, which holds key=value lines with CRLF endings, one line
 * per option. FormatTestOptions always writes both flags and writes the question count and time
 * limit only when they are above zero. ParseTestOptions accepts each known key at most once and
 * refuses the whole text on anything else. ReadTestOptions wraps parsing with a size limit and
 * reports a bad file rather than throwing. CheckOptionsInput turns the typed form fields into
 * TestOptions or a message, and SaveTestOptions either writes the options or removes the file when
 * they equal the defaults.
 */
#include "core/quiz/test_options.h"

#include "core/errors/run_error.h"
#include "core/io/file_io.h"
#include "core/quiz/file_names.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <system_error>

namespace core {
namespace {

constexpr std::string_view kShuffleQuestionsKey = "shuffle_questions";
constexpr std::string_view kShuffleAnswersKey = "shuffle_answers";
constexpr std::string_view kQuestionsKey = "questions";
constexpr std::string_view kTimeLimitKey = "time_limit_minutes";
// An options file is a few short lines; anything much larger is not one.
constexpr std::uintmax_t kLargestOptionsFile = 4096;

// Trims only spaces and tabs; an empty or all-blank input gives an empty view.
std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A whole decimal number with an optional sign; one too large to hold comes out as the
// largest (or smallest) value, which every range refuses.
std::optional<long long> WholeNumber(std::string_view text) {
    text = TrimBlanks(text);
    bool negative = false;
    // The sign is taken off before from_chars, and the digit check then refuses anything else,
    // such as "12 3", "1.5" or "- 5".
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        value = LLONG_MAX;
    }
    return negative ? -value : value;
}

// A number the file holds: digits only, within [low, high].
std::optional<int> StoredNumber(std::string_view text, int low, int high) {
    // Refuses a sign before WholeNumber could accept it, so "+5" in a file counts as damage, while
    // CheckOptionsInput accepts it from the form.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const auto value = WholeNumber(text);
    if (!value || *value < low || *value > high) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<bool> StoredFlag(std::string_view text) {
    // Only the exact texts "0" and "1" are flags; "01" or "true" make the file damaged.
    if (text == "0" || text == "1") {
        return text == "1";
    }
    return std::nullopt;
}

// Lines end with "\r\n"; ParseTestOptions drops the '\r', so both CRLF and LF files read back.
void AppendLine(std::string& out, std::string_view key, long long value) {
    out.append(key);
    out += '=';
    out += std::to_string(value);
    out += "\r\n";
}

} // namespace

std::filesystem::path OptionsFilePath(const std::filesystem::path& appDir,
                                      std::string_view testName) {
    return TestFileIn(appDir, testName, kOptionsFileExtension);
}

std::filesystem::path OptionsFileOf(const std::filesystem::path& testFile) {
    // Only the extension changes, so the options file sits next to the test file with the same
    // stem; a path without an extension gets one added.
    std::filesystem::path options = testFile;
    return options.replace_extension(kOptionsFileExtension);
}

std::string FormatTestOptions(const TestOptions& options) {
    std::string text;
    AppendLine(text, kShuffleQuestionsKey, options.ShuffleQuestions ? 1 : 0);
    AppendLine(text, kShuffleAnswersKey, options.ShuffleAnswers ? 1 : 0);
    // The count and time limit are written only when above zero, so a zero or negative value
    // leaves its key out, and reading keeps TestOptions' default for it.
    if (options.QuestionCount > 0) {
        AppendLine(text, kQuestionsKey, options.QuestionCount);
    }
    if (options.TimeLimitMinutes > 0) {
        AppendLine(text, kTimeLimitKey, options.TimeLimitMinutes);
    }
    return text;
}

std::optional<TestOptions> ParseTestOptions(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) { // a byte-order mark an editor may have added
        text.remove_prefix(3);
    }
    TestOptions options;
    // seen is indexed 0 to 3 in the key order below, so a key repeated on a second line refuses
    // the whole file instead of letting the later line win.
    bool seen[4] = {};
    while (!text.empty()) {
        const auto lineEnd = text.find('\n');
        std::string_view line = text.substr(0, lineEnd);
        // When no '\n' remains, the rest of the text is the last line, and the loop ends after it.
        text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (TrimBlanks(line).empty()) {
            continue;
        }
        // A non-blank line without '=' refuses the file. Keys and values are trimmed, so
        // "questions = 10" reads as questions=10.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view key = TrimBlanks(line.substr(0, equals));
        const std::string_view value = TrimBlanks(line.substr(equals + 1));
        // which stays -1 for a key not matched below, so any unknown key also refuses the file.
        int which = -1;
        bool ok = false;
        if (key == kShuffleQuestionsKey) {
            which = 0;
            const auto flag = StoredFlag(value);
            ok = flag.has_value();
            options.ShuffleQuestions = flag.value_or(false);
        } else if (key == kShuffleAnswersKey) {
            which = 1;
            const auto flag = StoredFlag(value);
            ok = flag.has_value();
            options.ShuffleAnswers = flag.value_or(false);
        } else if (key == kQuestionsKey) {
            which = 2;
            const auto count = StoredNumber(value, 1, INT_MAX);
            ok = count.has_value();
            options.QuestionCount = count.value_or(0);
        } else if (key == kTimeLimitKey) {
            which = 3;
            const auto minutes = StoredNumber(value, 1, kMaxTimeLimitMinutes);
            ok = minutes.has_value();
            options.TimeLimitMinutes = minutes.value_or(0);
        }
        if (which < 0 || !ok || seen[which]) {
            return std::nullopt;
        }
        seen[which] = true;
    }
    return options;
}

OptionsReading ReadTestOptions(const std::filesystem::path& optionsFile) {
    std::error_code ec;
    const auto status = std::filesystem::status(optionsFile, ec);
    // A missing file means no options rather than damage. Any other status error falls through to
    // file_size, whose error marks the file as damaged.
    if (status.type() == std::filesystem::file_type::not_found) {
        return {};
    }
    const auto size = std::filesystem::file_size(optionsFile, ec);
    // A file larger than kLargestOptionsFile is treated as damaged without being read; the true in
    // the result marks damage.
    if (ec || size > kLargestOptionsFile) {
        return {TestOptions{}, true};
    }
    try {
        const auto options = ParseTestOptions(ReadFileBytes(optionsFile));
        if (!options) {
            return {TestOptions{}, true};
        }
        return {*options, false};
    } catch (const FileError&) {
        return {TestOptions{}, true};
    }
}

std::string DamagedOptionsMessage(const std::filesystem::path& optionsFile) {
    // u8string gives char8_t characters, so its bytes are copied into a std::string to join the
    // UTF-8 message.
    const auto name = optionsFile.u8string();
    return "Файл параметров теста «" + std::string(name.begin(), name.end()) +
           "» не читается или испорчен: тест проводится без параметров. Сохраните "
           "параметры заново.";
}

void SaveTestOptions(const std::filesystem::path& optionsFile, const TestOptions& options) {
    if (options != TestOptions{}) {
        WriteFileAtomically(optionsFile, FormatTestOptions(options));
        return;
    }
    // No options: no file, as for a test that never had any.
    std::error_code ec;
    // symlink_status looks at a link itself, not at its target; a real directory at this path is
    // refused with EISDIR instead of being removed.
    if (std::filesystem::is_directory(std::filesystem::symlink_status(optionsFile, ec))) {
        throw FileError(FileError::Kind::InvalidFilename, EISDIR);
    }
    // remove returning false with no error means there was no file, which is the wanted end state;
    // only a real error throws.
    if (!std::filesystem::remove(optionsFile, ec) && ec) {
        throw FileError::FromErrno(ec.value());
    }
}

void RemoveOptionsOf(const std::filesystem::path& testFile) {
    std::error_code ec;
    // Anything still standing at the test's path keeps its options, even a link that points
    // nowhere.
    if (std::filesystem::exists(std::filesystem::symlink_status(testFile, ec))) {
        return; // the test is still there; its options stay with it
    }
    const auto options = OptionsFileOf(testFile);
    // Removal errors are ignored, and a directory with the options file's name is left alone.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(options, ec))) {
        std::filesystem::remove(options, ec);
    }
}

std::variant<TestOptions, std::string> CheckOptionsInput(const OptionsInput& input,
                                                         int testQuestions) {
    TestOptions options;
    options.ShuffleQuestions = input.ShuffleQuestions;
    options.ShuffleAnswers = input.ShuffleAnswers;
    // A blank field leaves that option at its default; a filled one must parse and fall within
    // range.
    if (!TrimBlanks(input.QuestionCount).empty()) {
        const auto count = WholeNumber(input.QuestionCount);
        if (!count) {
            return std::string("Число вопросов должно быть целым числом");
        }
        if (*count < 1 || *count > testQuestions) {
            return "Число вопросов должно быть от 1 до " + std::to_string(testQuestions);
        }
        // A count equal to the test's question count is stored as 0. For example, 20 of 20 saves
        // as no count at all, so the key is left out of the file.
        options.QuestionCount = *count == testQuestions ? 0 : static_cast<int>(*count);
    }
    if (!TrimBlanks(input.TimeLimitMinutes).empty()) {
        const auto minutes = WholeNumber(input.TimeLimitMinutes);
        if (!minutes) {
            return std::string("Ограничение времени должно быть целым числом минут");
        }
        if (*minutes < 1 || *minutes > kMaxTimeLimitMinutes) {
            return "Ограничение времени должно быть от 1 до " +
                   std::to_string(kMaxTimeLimitMinutes) + " минут";
        }
        options.TimeLimitMinutes = static_cast<int>(*minutes);
    }
    return options;
}

} // namespace core
