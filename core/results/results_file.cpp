#include "core/results/results_file.h"

#include "core/errors/run_error.h"
#include "core/io/file_handle.h"
#include "core/io/file_io.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace core {
namespace {

/// The zero bytes after a text the reader parses: the fast path stops on the first, and
/// reads words of eight bytes that may reach into the others.
constexpr std::size_t kTextSlack = 8;

/// A record's line has at least a date, a time, ten ';', four one-digit numbers, "да"
/// and a line end: 37 bytes; the room for records counts lines of 32.
constexpr std::size_t kShortestRecordLine = 32;
/// The record memory of each thread reading a folder: all of a class's records, in huge
/// pages where the kernel has them.
constexpr std::size_t kRecordBlock = std::size_t{32} << 20;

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

/// Whether a date and time read off a line can be a record's: the checks both readings
/// share, so the fast one accepts no more than the general one. A year's two halves are
/// negative when they were not digits.
inline bool MomentInRange(const RecordMoment& when, int century, int yearOfCentury) {
    return when.day >= 1 && when.day <= 31 && when.month >= 1 && when.month <= 12 && century >= 0 &&
           yearOfCentury >= 0 && when.hour >= 0 && when.hour <= 23 && when.minute >= 0 &&
           when.minute <= 59 && when.second >= 0 && when.second <= 60;
}

/// Whether a record's numbers agree with one another, by the same token.
inline bool CountsInRange(const ExamRecord& record) {
    return record.total >= 1 && record.right <= record.total && record.grade <= 5 &&
           record.percent <= 100;
}

/// "ДД.ММ.ГГГГ" and "ЧЧ:ММ:СС".
bool ParseMoment(std::string_view date, std::string_view time, RecordMoment& when) {
    if (date.size() != 10 || date[2] != '.' || date[5] != '.' || time.size() != 8 ||
        time[2] != ':' || time[5] != ':') {
        return false;
    }
    when.day = TwoDigits(date, 0);
    when.month = TwoDigits(date, 3);
    const int century = TwoDigits(date, 6);
    const int yearOfCentury = TwoDigits(date, 8);
    when.year = century * 100 + yearOfCentury;
    when.hour = TwoDigits(time, 0);
    when.minute = TwoDigits(time, 3);
    when.second = TwoDigits(time, 6);
    return MomentInRange(when, century, yearOfCentury);
}

bool ParseCount(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty() && IsDigit(text.front());
}

using Fields = std::array<std::string_view, kResultsFields>;

bool MakeRecord(const Fields& f, ExamRecord& record) {
    if (!ParseMoment(f[0], f[1], record.when) || !ParseCount(f[5], record.right) ||
        !ParseCount(f[6], record.total) || !ParseCount(f[7], record.grade) ||
        !ParseCount(f[8], record.percent) || !CountsInRange(record)) {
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
    record.computer = WithoutFormulaGuard(f[2]);
    record.student = WithoutFormulaGuard(f[3]);
    record.test = WithoutFormulaGuard(f[4]);
    record.answers = f[10];
    return true;
}

bool IsHeader(const Fields& f, int count) {
    return count == kResultsFields && f[0] == "Дата" && f[1] == "Время" && f[10] == "Ответы";
}

/// Reads the quoted field at text[at] (at its opening quote); quotes doubled inside are
/// undoubled into spare. False when the quote never closes.
bool ParseQuoted(std::string_view text, std::size_t& at, std::string_view& field,
                 std::string& spare) {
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
        spare.clear();
        spare.reserve(field.size());
        for (std::size_t k = 0; k < field.size(); ++k) {
            spare += field[k];
            if (field[k] == '"') {
                ++k;
            }
        }
        field = spare;
    }
    return true;
}

// The fast path: a line as the journal writes it (CR LF or LF) is read in one
// pass while it is in the cache. Whatever it does not expect goes to the general rules,
// which decide; so the fast path only ever accepts what they accept.

int DigitAt(const char* p) {
    return IsDigit(*p) ? *p - '0' : -1000;
}

int TwoDigitsAt(const char* p) {
    return DigitAt(p) * 10 + DigitAt(p + 1);
}

/// A number of the answers field: 1 to 6 digits, no leading zero.
bool SkipAnswerNumber(const char*& p) {
    if (*p < '1' || *p > '9') {
        return false;
    }
    const char* start = p++;
    while (IsDigit(*p)) {
        ++p;
    }
    return p - start <= 6;
}

bool IsMark(char c) {
    return c == '+' || c == '-';
}

bool IsDigitFrom1(char c) {
    return c >= '1' && c <= '9';
}

/// Skips a well-formed answers field ("3:2+ 1:4- 2:1+", or empty before the line end).
/// Most of the reading's time goes here: the usual shapes, a question of one or two digits
/// and an answer of one, are told apart in a few comparisons. Each comparison reads a byte
/// only after the ones before it were not the zero at the end.
bool SkipAnswers(const char*& p) {
    if (*p == '\r' || *p == '\n') {
        return true;
    }
    for (;;) {
        if (IsDigitFrom1(p[0]) && p[1] == ':' && IsDigitFrom1(p[2]) && IsMark(p[3])) {
            p += 4; // "7:2+"
        } else if (IsDigitFrom1(p[0]) && IsDigit(p[1]) && p[2] == ':' && IsDigitFrom1(p[3]) &&
                   IsMark(p[4])) {
            p += 5; // "17:2+"
        } else {
            if (!SkipAnswerNumber(p) || *p != ':') {
                return false;
            }
            ++p;
            if (!SkipAnswerNumber(p) || !IsMark(*p)) {
                return false;
            }
            ++p;
        }
        if (*p != ' ') {
            return true;
        }
        ++p;
    }
}

inline bool ReadNumberField(const char*& p, int& value) {
    const char* start = p;
    value = 0;
    while (IsDigit(*p) && p - start < 9) {
        value = value * 10 + (*p++ - '0');
    }
    return p != start && *p++ == ';';
}

/// The bytes that end a plain name on the fast path: the field's end, what the general
/// rules must look at, and the zero after the text.
constexpr std::array<bool, 256> kNameStops = [] {
    std::array<bool, 256> stops{};
    for (const unsigned char c : {';', '"', '\r', '\n', '\0'}) {
        stops[c] = true;
    }
    return stops;
}();

/// Whether two short texts are the same, compared in words of eight bytes.
bool SameBytes(std::string_view a, std::string_view b) {
    const std::size_t size = a.size();
    if (size != b.size()) {
        return false;
    }
    if (size < 8) {
        for (std::size_t k = 0; k < size; ++k) {
            if (a[k] != b[k]) {
                return false;
            }
        }
        return true;
    }
    std::uint64_t x;
    std::uint64_t y;
    for (std::size_t k = 0; k + 8 < size; k += 8) {
        std::memcpy(&x, a.data() + k, 8);
        std::memcpy(&y, b.data() + k, 8);
        if (x != y) {
            return false;
        }
    }
    // The last eight bytes, which may overlap the words before.
    std::memcpy(&x, a.data() + size - 8, 8);
    std::memcpy(&y, b.data() + size - 8, 8);
    return x == y;
}

/// The bytes of a word that equal c have their top bit set, and maybe some after the
/// first one (the usual test for a zero byte, on word ^ c c c c c c c c).
std::uint64_t BytesEqual(std::uint64_t word, unsigned char c) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    const std::uint64_t x = word ^ (kOnes * c);
    return (x - kOnes) & ~x & (kOnes << 7);
}

/// Eight bytes at a time where a word's first byte is its lowest: a name of twenty
/// Cyrillic letters is then read in five steps. The zero bytes after the text stop it.
const char* SkipNameBytes(const char* p) {
    if constexpr (std::endian::native == std::endian::little) {
        for (;;) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            const std::uint64_t stops = BytesEqual(word, ';') | BytesEqual(word, '"') |
                                        BytesEqual(word, '\r') | BytesEqual(word, '\n') |
                                        BytesEqual(word, 0);
            if (stops != 0) {
                return p + std::countr_zero(stops) / 8;
            }
            p += sizeof word;
        }
    }
    while (!kNameStops[static_cast<unsigned char>(*p)]) {
        ++p;
    }
    return p;
}

/// Reads the line at text[from] into record (texts pointing into the line, or into spare
/// when quotes were undoubled); nullptr when the line is not in the form the writer
/// gives, else where the next line starts.
const char* ParsePlainLine(std::string_view text, std::size_t from, ExamRecord& record,
                           std::array<std::string, 3>& spare) {
    const char* p = text.data() + from;
    const char* end = text.data() + text.size();
    if (end - p < 24 || p[2] != '.' || p[5] != '.' || p[10] != ';' || p[13] != ':' ||
        p[16] != ':' || p[19] != ';') {
        return nullptr;
    }
    RecordMoment& when = record.when;
    when.day = TwoDigitsAt(p);
    when.month = TwoDigitsAt(p + 3);
    const int century = TwoDigitsAt(p + 6);
    const int yearOfCentury = TwoDigitsAt(p + 8);
    when.year = century * 100 + yearOfCentury;
    when.hour = TwoDigitsAt(p + 11);
    when.minute = TwoDigitsAt(p + 14);
    when.second = TwoDigitsAt(p + 17);
    if (!MomentInRange(when, century, yearOfCentury)) {
        return nullptr;
    }
    p += 20;
    std::string_view* texts[] = {&record.computer, &record.student, &record.test};
    for (std::size_t k = 0; k < 3; ++k) {
        if (*p == '"') {
            // Quoted by the writer: the general rules' reading, kept here for the names
            // with ';' or quotes, which are common enough to matter.
            std::size_t at = static_cast<std::size_t>(p - text.data());
            if (!ParseQuoted(text, at, *texts[k], spare[k]) || text.data()[at] != ';') {
                return nullptr;
            }
            *texts[k] = WithoutFormulaGuard(*texts[k]);
            p = text.data() + at + 1;
            continue;
        }
        const char* start = p;
        p = SkipNameBytes(p); // at a zero byte, the end, at the latest
        if (*p != ';') {
            return nullptr;
        }
        *texts[k] = std::string_view(start, static_cast<std::size_t>(p++ - start));
        if (*start == '\'') {
            *texts[k] = WithoutFormulaGuard(*texts[k]);
        }
    }
    if (!ReadNumberField(p, record.right) || !ReadNumberField(p, record.total) ||
        !ReadNumberField(p, record.grade) || !ReadNumberField(p, record.percent) ||
        !CountsInRange(record) || end - p < 6) {
        return nullptr;
    }
    if (std::memcmp(p, "да;", 5) == 0) {
        record.finished = true;
        p += 5;
    } else if (end - p >= 7 && std::memcmp(p, "нет;", 7) == 0) {
        record.finished = false;
        p += 7;
    } else {
        return nullptr;
    }
    const char* answers = p;
    if (!SkipAnswers(p)) {
        return nullptr;
    }
    record.answers = std::string_view(answers, static_cast<std::size_t>(p - answers));
    if (*p == '\r') {
        ++p;
    }
    return p < end && *p == '\n' ? p + 1 : nullptr;
}

} // namespace

/// What the records point into: each different name once and the answers fields, side by
/// side in the memory of the texts; the records in a memory of their own.
struct ResultsFile::Store {
    std::vector<std::string_view> names;                               ///< in the texts' memory
    std::vector<std::uint32_t> slots = std::vector<std::uint32_t>(64); ///< name + 1; 0 free
    std::array<std::string_view, 3> last{}; ///< the last name of each text field
    std::shared_ptr<const RecordMemory::Block> recordsBlock;
    std::shared_ptr<const RecordMemory::Block> textsBlock;
    char* textsFree = nullptr;

    static std::uint64_t Hash(std::string_view text) {
        // The first and last eight bytes and the length tell names apart well enough; a
        // full comparison follows anyway.
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        if (text.size() >= 8) {
            std::memcpy(&a, text.data(), 8);
            std::memcpy(&b, text.data() + text.size() - 8, 8);
        } else if (!text.empty()) {
            std::memcpy(&a, text.data(), text.size());
        }
        const std::uint64_t h =
            (a ^ (b * 0x9E3779B97F4A7C15ull) ^ text.size()) * 0xFF51AFD7ED558CCDull;
        return h ^ (h >> 29);
    }

    std::uint32_t& Slot(std::string_view text) {
        const std::size_t mask = slots.size() - 1;
        for (std::size_t at = Hash(text) & mask;; at = (at + 1) & mask) {
            std::uint32_t& slot = slots[at];
            if (slot == 0 || SameBytes(names[slot - 1], text)) {
                return slot;
            }
        }
    }

    std::string_view Name(int field, std::string_view text) {
        std::string_view& last = this->last[static_cast<std::size_t>(field)];
        if (last.data() != nullptr && SameBytes(last, text)) {
            return last;
        }
        std::uint32_t& slot = Slot(text);
        if (slot == 0) {
            names.push_back(Keep(text));
            slot = static_cast<std::uint32_t>(names.size());
            if (names.size() * 2 > slots.size()) {
                Rehash();
                return last = names.back();
            }
        }
        return last = names[slot - 1];
    }

    void Rehash() {
        slots.assign(slots.size() * 2, 0);
        for (std::size_t k = 0; k < names.size(); ++k) {
            Slot(names[k]) = static_cast<std::uint32_t>(k + 1);
        }
    }

    /// The answers fields and the different names of a file are parts of it (a name that
    /// was quoted, shorter), so its size is room enough for them.
    std::string_view Keep(std::string_view text) {
        std::memcpy(textsFree, text.data(), text.size());
        const std::string_view kept(textsFree, text.size());
        textsFree += text.size();
        return kept;
    }
};

ResultsFile::ResultsFile() : store_(std::make_unique<Store>()) {}
ResultsFile::ResultsFile(ResultsFile&&) noexcept = default;
ResultsFile& ResultsFile::operator=(ResultsFile&&) noexcept = default;
ResultsFile::~ResultsFile() = default;

ResultsFile ResultsFile::Parse(const std::string& bytes) {
    ReadBuffer buffer;
    buffer.capacity = bytes.size() + kTextSlack;
    buffer.bytes = std::make_unique<char[]>(buffer.capacity); // zeros after the bytes
    std::memcpy(buffer.bytes.get(), bytes.data(), bytes.size());
    ResultsFile file;
    file.ParseText(std::string_view(buffer.bytes.get(), bytes.size()), buffer);
    return file;
}

void ResultsFile::Keep(ExamRecord record) {
    if (records_.size() == room_) {
        throw std::logic_error("ResultsFile: more records than a file of its size can hold");
    }
    record.computer = store_->Name(0, record.computer);
    record.student = store_->Name(1, record.student);
    record.test = store_->Name(2, record.test);
    record.answers = store_->Keep(record.answers);
    ExamRecord* at = records_.data() + records_.size();
    std::construct_at(at, record);
    records_ = std::span<ExamRecord>(records_.data(), records_.size() + 1);
}

void ResultsFile::ParseText(std::string_view text, ReadBuffer& memory) {
    std::size_t at = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    // Room for as many records as there can be lines as short as a record can be; what is
    // left over goes back to the memory afterwards.
    room_ = text.size() / kShortestRecordLine + 1;
    records_ = std::span<ExamRecord>(reinterpret_cast<ExamRecord*>(memory.records.Take(
                                         room_ * sizeof(ExamRecord), store_->recordsBlock)),
                                     0);
    store_->textsFree = memory.texts.Take(text.size() + 1, store_->textsBlock);
    std::array<std::string, 3> spare;
    while (at < text.size()) {
        ExamRecord record;
        if (const char* next = ParsePlainLine(text, at, record, spare)) {
            Keep(record);
            at = static_cast<std::size_t>(next - text.data());
            continue;
        }
        const std::size_t start = at;
        if (!ParseRecord(text, at)) {
            // Skip to the next line: a bad quote spoils one line, not the rest of the file.
            ++skipped_;
            const std::size_t lineEnd = text.find('\n', start);
            at = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
        }
    }
    memory.records.GiveBack(reinterpret_cast<const char*>(records_.data() + records_.size()));
    memory.texts.GiveBack(store_->textsFree);
}

namespace {

/// Reads a whole file into buffer, which only grows, followed by zero bytes; returns the
/// file's size. Throws FileError, and FormatError for a file larger than any journal.
std::size_t ReadWhole(const std::filesystem::path& path, ResultsFile::ReadBuffer& buffer) {
    const FileHandle file = OpenRegularFile(path, OpenFor::Reading);
    // Room for one byte more than the file reports, so that one read sees the end.
    std::size_t need = static_cast<std::size_t>(FileSizeOf(file)) + 1 + kTextSlack;
    std::size_t size = 0;
    for (;;) {
        if (buffer.capacity < need) {
            auto larger = std::make_unique_for_overwrite<char[]>(need);
            if (size > 0) {
                std::memcpy(larger.get(), buffer.bytes.get(), size);
            }
            buffer.bytes = std::move(larger);
            buffer.capacity = need;
        }
        const ssize_t n =
            ::read(file.Get(), buffer.bytes.get() + size, buffer.capacity - kTextSlack - size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileError::FromErrno(errno);
        }
        if (n == 0) {
            break;
        }
        size += static_cast<std::size_t>(n);
        if (size > kAnyFileLimit.Bytes) {
            throw FormatError(kAnyFileLimit.Refusal);
        }
        if (size == buffer.capacity - kTextSlack) {
            need = buffer.capacity * 2; // the file grew while it was read
        }
    }
    std::memset(buffer.bytes.get() + size, 0, kTextSlack);
    return size;
}

} // namespace

ResultsFile ResultsFile::Read(const std::filesystem::path& path) {
    ReadBuffer buffer;
    return Read(path, buffer);
}

ResultsFile ResultsFile::Read(const std::filesystem::path& path, ReadBuffer& buffer) {
    const std::size_t size = ReadWhole(path, buffer);
    ResultsFile file;
    file.ParseText(std::string_view(buffer.bytes.get(), size), buffer);
    return file;
}

bool ResultsFile::ParseRecord(std::string_view text, std::size_t& at) {
    std::array<std::string, kResultsFields> undoubled;
    Fields fields;
    int count = 0;
    const char* lineEnd = nullptr; // the line end after the field being read
    for (;;) {
        std::string_view field;
        if (text[at] == '"') {
            if (!ParseQuoted(
                    text, at, field,
                    undoubled[static_cast<std::size_t>(std::min(count, kResultsFields - 1))])) {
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
    Keep(record);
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

    // The files are independent: a few threads read them at once, each with a buffer of
    // its own, and the results go in the order of the names.
    std::vector<std::optional<ResultsFile>> files(paths.size());
    std::vector<std::string> errors(paths.size());
    std::vector<std::exception_ptr> failures(paths.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        ResultsFile::ReadBuffer buffer(kRecordBlock);
        for (std::size_t k = next++; k < paths.size(); k = next++) {
            try {
                files[k].emplace(ResultsFile::Read(paths[k], buffer));
            } catch (const RunError& error) {
                errors[k] = error.what();
            } catch (...) {
                failures[k] = std::current_exception();
            }
        }
    };
    const std::size_t threads = std::min<std::size_t>(
        {std::max(1u, std::thread::hardware_concurrency()), 8, (paths.size() + 1) / 2});
    std::vector<std::jthread> helpers;
    try {
        for (std::size_t t = 1; t < threads; ++t) {
            helpers.emplace_back(work);
        }
    } catch (const std::system_error&) {
        // No more threads to be had: the ones there are read the rest.
    }
    work();
    helpers.clear(); // joins

    for (std::size_t k = 0; k < paths.size(); ++k) {
        if (failures[k]) {
            std::rethrow_exception(failures[k]);
        }
        const std::string name = paths[k].filename().string();
        if (files[k]) {
            result.files.push_back({name, std::move(*files[k])});
        } else {
            result.unreadable.push_back(name + ": " + errors[k]);
        }
    }
    return result;
}

} // namespace core
