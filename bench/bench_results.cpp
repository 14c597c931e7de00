// The results journal on a large folder and on the disk:
//   - reading and parsing 100,000 records in 30 computers' files (about 21 MB), again and
//     again as the window does, and as its first reading, against one plain read of the
//     same files;
//   - appending one record with its flush to the disk, against a plain open, write, fsync
//     and close of the same bytes, and against a write and fsync on a file kept open.
// The inputs are made on first use in $RESULTS_BENCH_DIR (default: a folder in the system's
// temporary folder), so that compare_results.sh can time `cat` on the very same files.

#include "core/io/durable_append.h"
#include "core/io/file_io.h"
#include "core/results/exam_record.h"
#include "core/results/results_file.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 30;
constexpr int kRecords = 100000;
constexpr int kQuestions = 20;

fs::path BenchDir() {
    const char* dir = std::getenv("RESULTS_BENCH_DIR");
    return dir ? fs::path(dir) : fs::temp_directory_path() / "results-bench";
}

fs::path JournalDir() {
    return BenchDir() / "journal";
}

// A class's year of exams: Russian names, a few tests, twenty questions each, now and then
// a name that needs quotes.
std::string RecordLine(int k, std::mt19937& random) {
    static const char* const kNames[] = {"Иванов Пётр",     "Петрова Анна",   "Сидоров Иван",
                                         "Ёлкина Мария",    "Орлов; Семён",   "Кузнецова Ольга",
                                         "Смирнов Алексей", "Попова \"Вика\""};
    static const char* const kTests[] = {"Устройство компьютера", "Алгоритмы", "Системы счисления",
                                         "Сети №2"};
    std::vector<core::AnswerMark> marks;
    int right = 0;
    for (int q = 1; q <= kQuestions; ++q) {
        const bool ok = random() % 3 != 0;
        right += ok ? 1 : 0;
        marks.push_back({q, static_cast<int>(random() % 5) + 1, ok});
    }
    const std::string computer = "class-pc-" + std::to_string(k % kFiles);
    const std::string answers = core::FormatAnswers(marks);
    core::ExamRecord r;
    r.when = {2026, 1 + k % 12, 1 + k % 28, 8 + k % 9, k % 60, (k * 7) % 60};
    r.computer = computer;
    r.student = kNames[k % 8];
    r.test = kTests[k % 4];
    r.right = right;
    r.total = kQuestions;
    r.grade = (5 * right + kQuestions / 2) / kQuestions;
    r.percent = 100 * right / kQuestions;
    r.finished = k % 17 != 0;
    r.answers = answers;
    return core::FormatRecordLine(r);
}

void MakeJournal() {
    if (fs::exists(JournalDir() / "class-pc-29.csv")) {
        return;
    }
    fs::create_directories(JournalDir());
    std::vector<std::string> files(kFiles, core::ResultsFileOpening());
    std::mt19937 random(7);
    for (int k = 0; k < kRecords; ++k) {
        files[static_cast<std::size_t>(k % kFiles)] += RecordLine(k, random);
    }
    for (int f = 0; f < kFiles; ++f) {
        std::ofstream(JournalDir() / ("class-pc-" + std::to_string(f) + ".csv"), std::ios::binary)
            << files[static_cast<std::size_t>(f)];
    }
}

void BM_ReadResultsFolder(benchmark::State& state) {
    MakeJournal();
    for (auto _ : state) {
        const core::ResultsFolder folder = core::ReadResultsFolder(JournalDir());
        if (folder.RecordCount() != kRecords || folder.SkippedLines() != 0) {
            state.SkipWithError("the journal did not read back whole");
            return;
        }
        benchmark::DoNotOptimize(folder);
    }
}

// The same, each time without the memory a reading before gave up (as the window's first
// reading after the program starts).
void BM_ReadResultsFolderFirstTime(benchmark::State& state) {
    MakeJournal();
    for (auto _ : state) {
        state.PauseTiming();
        core::RecordMemory::ReleaseSpareBlocks();
        state.ResumeTiming();
        const core::ResultsFolder folder = core::ReadResultsFolder(JournalDir());
        if (folder.RecordCount() != kRecords || folder.SkippedLines() != 0) {
            state.SkipWithError("the journal did not read back whole");
            return;
        }
        benchmark::DoNotOptimize(folder);
    }
}

// The reading alone, into buffers that are kept as the parsed records keep theirs.
void BM_ReadBytesOnly(benchmark::State& state) {
    MakeJournal();
    for (auto _ : state) {
        std::vector<core::FileBuffer> buffers;
        for (const auto& entry : fs::directory_iterator(JournalDir())) {
            buffers.push_back(
                core::ReadFileBuffer(entry.path(), 0, [](std::size_t, std::string_view) {}));
        }
        benchmark::DoNotOptimize(buffers);
    }
}

std::string OneRecord() {
    std::mt19937 random(1);
    return RecordLine(1, random);
}

void BM_AppendDurably(benchmark::State& state) {
    const fs::path file = BenchDir() / "append.csv";
    fs::create_directories(BenchDir());
    fs::remove(file);
    const std::string opening = core::ResultsFileOpening();
    const std::string line = OneRecord();
    for (auto _ : state) {
        core::AppendRecordDurably(file, opening, line);
    }
}

void BM_PlainOpenWriteFsync(benchmark::State& state) {
    const fs::path file = BenchDir() / "plain.csv";
    fs::create_directories(BenchDir());
    fs::remove(file);
    const std::string line = OneRecord();
    for (auto _ : state) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()) ||
            ::fsync(fd) != 0) {
            state.SkipWithError("plain write failed");
            return;
        }
        ::close(fd);
    }
}

void BM_WriteFsyncOpenFile(benchmark::State& state) {
    const fs::path file = BenchDir() / "open.csv";
    fs::create_directories(BenchDir());
    fs::remove(file);
    const std::string line = OneRecord();
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    for (auto _ : state) {
        if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()) ||
            ::fsync(fd) != 0) {
            state.SkipWithError("plain write failed");
            break;
        }
    }
    ::close(fd);
}

} // namespace

BENCHMARK(BM_ReadResultsFolder)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime(); // the files are read by several threads
BENCHMARK(BM_ReadResultsFolderFirstTime)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_ReadBytesOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AppendDurably)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(300);
BENCHMARK(BM_PlainOpenWriteFsync)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(300);
BENCHMARK(BM_WriteFsyncOpenFile)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(300);

BENCHMARK_MAIN();
