#include "core/results/results_file.h"

#include "core/errors/run_error.h"
#include "core/io/file_io.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace core {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Digits at text[at], text[at + 1] as a number; -1 when they are not two digits.
int TwoDigits(std::string_view text, std::size_t at) {
    if (!IsDigit(text[at]) || !IsDigit(text[at + 1])) {
        return -1;
    }
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

bool ParseDate(std::string_view text, RecordMoment& when) {
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') {
        return false;
    }
    when.day = TwoDigits(text, 0);
    when.month = TwoDigits(text, 3);
    const int century = TwoDigits(text, 6);
    const int year = TwoDigits(text, 8);
    when.year = century * 100 + year;
    return when.day >= 1 && when.day <= 31 && when.month >= 1 && when.month <= 12 && century >= 0 &&
           year >= 0;
}

bool ParseTime(std::string_view text, RecordMoment& when) {
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') {
        return false;
    }
    when.hour = TwoDigits(text, 0);
    when.minute = TwoDigits(text, 3);
    when.second = TwoDigits(text, 6);
    return when.hour >= 0 && when.hour <= 23 && when.minute >= 0 && when.minute <= 59 &&
           when.second >= 0 && when.second <= 60;
}

bool ParseCount(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty() && IsDigit(text.front());
}

using Fields = std::array<std::string_view, kResultsFields>;

bool MakeRecord(const Fields& f, ExamRecord& record) {
    if (!ParseDate(f[0], record.when) || !ParseTime(f[1], record.when) ||
        !ParseCount(f[5], record.right) || !ParseCount(f[6], record.total) ||
        !ParseCount(f[7], record.grade) || !ParseCount(f[8], record.percent)) {
        return false;
    }
    if (record.total < 1 || record.right > record.total || record.grade > 5 ||
        record.percent > 100) {
        return false;
    }
    if (f[9] == "да") {
        record.finished = true;
    } else if (f[9] == "нет") {
        record.finished = false;
    } else {
        return false;
    }
    if (!AnswersWellFormed(f[10])) {
        return false;
    }
    record.computer = f[2];
    record.student = f[3];
    record.test = f[4];
    record.answers = f[10];
    return true;
}

bool IsHeader(const Fields& f, int count) {
    return count == kResultsFields && f[0] == "Дата" && f[1] == "Время" && f[10] == "Ответы";
}

} // namespace

ResultsFile ResultsFile::Parse(std::string bytes) {
    FileBuffer buffer{std::make_unique_for_overwrite<char[]>(bytes.size()), bytes.size()};
    std::memcpy(buffer.Bytes.get(), bytes.data(), bytes.size());
    return Parse(std::move(buffer));
}

ResultsFile ResultsFile::Parse(FileBuffer bytes) {
    ResultsFile file;
    file.bytes_ = std::move(bytes);
    const std::string_view text = file.Text();
    std::size_t at = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    file.records_.reserve(text.size() / 100);
    while (at < text.size()) {
        const std::size_t start = at;
        if (!file.ParseRecord(at)) {
            // Skip to the next line: a bad quote spoils one line, not the rest of the file.
            ++file.skipped_;
            const std::size_t end = text.find('\n', start);
            at = end == std::string_view::npos ? text.size() : end + 1;
        }
    }
    return file;
}

ResultsFile ResultsFile::Read(const std::filesystem::path& path) {
    return Parse(ReadFileBuffer(path, 0, [](std::size_t, std::string_view) {}));
}

bool ResultsFile::ParseQuoted(std::size_t& at, std::string_view& field) {
    const std::string_view text = Text();
    const std::size_t begin = ++at;
    bool doubled = false;
    for (;;) {
        const std::size_t quote = text.find('"', at);
        if (quote == std::string_view::npos) {
            return false; // never closed: a torn line
        }
        if (quote + 1 < text.size() && text[quote + 1] == '"') {
            doubled = true;
            at = quote + 2;
            continue;
        }
        at = quote + 1;
        field = text.substr(begin, quote - begin);
        break;
    }
    if (doubled) {
        auto plain = std::make_unique<std::string>();
        plain->reserve(field.size());
        for (std::size_t k = 0; k < field.size(); ++k) {
            *plain += field[k];
            if (field[k] == '"') {
                ++k;
            }
        }
        field = *plain;
        unquoted_.push_back(std::move(plain));
    }
    return true;
}

// A record ends at a line end; its last line must have one, else it is torn. Fields
// without quotes are cut with memchr on the line, which keeps the reading near the
// speed of the disk cache.
bool ResultsFile::ParseRecord(std::size_t& at) {
    const std::string_view text = Text();
    Fields fields;
    int count = 0;
    const char* lineEnd = nullptr; // the line end after the field being read
    for (;;) {
        std::string_view field;
        if (text[at] == '"') {
            if (!ParseQuoted(at, field)) {
                return false;
            }
        } else {
            const char* from = text.data() + at;
            if (lineEnd == nullptr || lineEnd < from) {
                lineEnd = static_cast<const char*>(std::memchr(from, '\n', text.size() - at));
                if (lineEnd == nullptr) {
                    return false; // torn: no line end
                }
            }
            const char* semicolon =
                static_cast<const char*>(std::memchr(from, ';', lineEnd - from));
            const char* stop = semicolon ? semicolon : lineEnd;
            field = std::string_view(from, static_cast<std::size_t>(stop - from));
            if (!semicolon && field.ends_with('\r')) {
                field.remove_suffix(1);
            }
            if (field.find('"') != std::string_view::npos) {
                return false;
            }
            at = static_cast<std::size_t>(stop - text.data());
        }
        if (count == kResultsFields) {
            return false;
        }
        fields[static_cast<std::size_t>(count++)] = field;
        // After a field: ';' and another field, or the line end.
        if (at < text.size() && text[at] == ';') {
            ++at;
            if (at == text.size()) {
                return false;
            }
            continue;
        }
        if (at < text.size() && text[at] == '\r') {
            ++at;
        }
        if (at >= text.size() || text[at] != '\n') {
            return false;
        }
        ++at;
        break;
    }
    if (count == 1 && fields[0].empty()) {
        return true; // an empty line
    }
    if (IsHeader(fields, count)) {
        return true;
    }
    ExamRecord record;
    if (count != kResultsFields || !MakeRecord(fields, record)) {
        return false;
    }
    records_.push_back(record);
    return true;
}

int ResultsFolder::SkippedLines() const {
    int skipped = 0;
    for (const File& file : files) {
        skipped += file.results.SkippedLines();
    }
    return skipped;
}

std::size_t ResultsFolder::RecordCount() const {
    std::size_t count = 0;
    for (const File& file : files) {
        count += file.results.Records().size();
    }
    return count;
}

ResultsFolder ReadResultsFolder(const std::filesystem::path& folder) {
    ResultsFolder result;
    std::error_code ec;
    std::vector<std::filesystem::path> paths;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const auto& path = it->path();
        if (path.extension() == ".csv" && it->is_regular_file(ec)) {
            paths.push_back(path);
        }
    }
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        const std::string name = path.filename().string();
        try {
            result.files.push_back({name, ResultsFile::Read(path)});
        } catch (const RunError& error) {
            result.unreadable.push_back(name + ": " + error.what());
        }
    }
    return result;
}

} // namespace core
