// The test file format and the session engine on large inputs:
//   - a whole session over a test of 100,000 questions (about 10 MB), every question
//     answered, in either mode, against one sequential read of the file, and the reads
//     alone of trial mode's shuffled order; and an exam with its questions and answers
//     shuffled by the test's options;
//   - sealing a 100 MB work file.
// The inputs are made on first use in $TESTS_BENCH_DIR (default: a folder in the system's
// temporary folder), so that compare_tests_engine.sh can time `cat` and `cp` on the very
// same files.

#include "core/quiz/file_names.h"
#include "core/quiz/file_reader.h"
#include "core/quiz/file_writer.h"
#include "core/quiz/session.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kSessionQuestions = 100000;
constexpr std::uintmax_t kSealBytes = 100u * 1000u * 1000u;
constexpr const char* kSessionTest = "session";
constexpr const char* kSealTest = "seal";

fs::path BenchDir() {
    const char* dir = std::getenv("TESTS_BENCH_DIR");
    return dir ? fs::path(dir) : fs::temp_directory_path() / "tests-engine-bench";
}

// A question as the wizard would store it: Russian text, five answers, one marked.
core::QuestionDraft Draft(int k) {
    const std::string n = std::to_string(k);
    return core::QuestionDraft{"Вопрос " + n + ": сколько будет " + n + " + 7?",
                               {"ответ " + std::to_string(k + 5), "ответ " + std::to_string(k + 6),
                                "ответ " + std::to_string(k + 7), "ответ " + std::to_string(k + 8),
                                "не знаю"},
                               {false, false, (k % 5) == 2, (k % 5) != 2, false}};
}

// Writes a work file of about `bytes` (or `questions` questions), then seals it.
void MakeTest(const fs::path& dir, const char* name, int questions, std::uintmax_t bytes) {
    std::string plain = core::EncodeHeaderLine(questions + 1);
    std::ofstream out(core::WorkFilePath(dir, name), std::ios::binary);
    out << plain;
    std::uintmax_t written = plain.size();
    for (int k = 0; k < questions || written < bytes; ++k) {
        const std::string line = core::EncodeQuestionRecord(Draft(k));
        out << line;
        written += line.size();
    }
    out.close();
    core::SealTestFile(dir, name);
}

void EnsureInputs() {
    const fs::path dir = BenchDir();
    fs::create_directories(dir);
    if (!fs::exists(core::TestFilePath(dir, kSessionTest))) {
        MakeTest(dir, kSessionTest, kSessionQuestions, 0);
    }
    if (!fs::exists(core::WorkFilePath(dir, kSealTest)) ||
        fs::file_size(core::WorkFilePath(dir, kSealTest)) < kSealBytes) {
        MakeTest(dir, kSealTest, 0, kSealBytes);
    }
}

std::size_t DigitsOf(std::size_t number) {
    std::size_t digits = 1;
    for (; number >= 10; number /= 10) {
        ++digits;
    }
    return digits;
}

void RunWholeSession(benchmark::State& state, core::SessionMode mode,
                     const core::TestOptions& options = {}) {
    const fs::path file = core::TestFilePath(BenchDir(), kSessionTest);
    core::TestSession session;
    std::size_t shown = 0;
    for (auto _ : state) {
        session.Start(file, "Студент", mode, std::mt19937(42), options);
        while (session.State() == core::SessionState::Answering) {
            // What a window reads: the question, every answer after its number, and the
            // progress line.
            shown += session.Question().size();
            std::size_t number = 0;
            for (std::string_view answer : session.Answers()) {
                ++number;
                shown += DigitsOf(number) + answer.size();
            }
            shown += session.ProgressLine().size();
            auto verdict = session.TakeAnswer(1 + session.QuestionNumber() % 5);
            benchmark::DoNotOptimize(verdict);
        }
        auto results = session.Results();
        benchmark::DoNotOptimize(results);
        if (session.QuestionTotal() != kSessionQuestions) {
            state.SkipWithError("not every question was asked");
        }
    }
    benchmark::DoNotOptimize(shown);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(fs::file_size(file)));
}

void BM_WholeSessionExam(benchmark::State& state) {
    RunWholeSession(state, core::SessionMode::Exam);
}
void BM_WholeSessionTrial(benchmark::State& state) {
    RunWholeSession(state, core::SessionMode::Trial);
}
void BM_WholeSessionExamShuffled(benchmark::State& state) {
    RunWholeSession(state, core::SessionMode::Exam, {true, true, 0, 0});
}

// What trial mode cannot do without: the file loaded as a session loads it, then every
// record read (one byte of each cache line it lies on), the records taken in a shuffled
// order. On a test larger than
// the processor's caches this is bound by the memory's latency, not by any decoding.
void BM_ShuffledRecordReads(benchmark::State& state) {
    const fs::path file = core::TestFilePath(BenchDir(), kSessionTest);
    std::mt19937 generator(42);
    std::uint64_t sum = 0;
    for (auto _ : state) {
        const core::TestFileIndex index = core::TestFileIndex::Load(file);
        std::vector<int> order(static_cast<std::size_t>(index.QuestionCount()));
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), generator);
        for (std::size_t place = 0; place < order.size(); ++place) {
            if (place + 4 < order.size()) {
                index.Prefetch(order[place + 4]);
            }
            // One byte of every cache line the record lies on: the reads, without work.
            const std::string_view record = index.StoredRecord(order[place]);
            for (std::size_t at = 0; at < record.size(); at += 64) {
                sum += static_cast<unsigned char>(record[at]);
            }
            if (!record.empty()) {
                sum += static_cast<unsigned char>(record.back());
            }
        }
    }
    benchmark::DoNotOptimize(sum);
}

// The in-process counterpart of `cat file > /dev/null`: 128 KiB reads into one buffer.
void BM_SequentialRead(benchmark::State& state) {
    const fs::path file = core::TestFilePath(BenchDir(), kSessionTest);
    std::string buffer(128 * 1024, '\0');
    for (auto _ : state) {
        std::FILE* f = std::fopen(file.c_str(), "rb");
        std::setvbuf(f, nullptr, _IONBF, 0);
        while (std::fread(buffer.data(), 1, buffer.size(), f) == buffer.size()) {
        }
        std::fclose(f);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(fs::file_size(file)));
}

void BM_SealTestFile(benchmark::State& state) {
    const fs::path dir = BenchDir();
    for (auto _ : state) {
        core::SealTestFile(dir, kSealTest);
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations()) *
        static_cast<std::int64_t>(fs::file_size(core::WorkFilePath(dir, kSealTest))));
}

BENCHMARK(BM_WholeSessionExam)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholeSessionTrial)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholeSessionExamShuffled)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShuffledRecordReads)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SequentialRead)->Unit(benchmark::kMillisecond)->UseRealTime();
// Few iterations: each writes 100 MB, and the page cache should not be flooded more than by
// the `cp` runs it is compared with.
BENCHMARK(BM_SealTestFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    EnsureInputs();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
