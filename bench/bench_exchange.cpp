// Question banks of 100,000 questions in and out, each step whole as the catalogue runs
// it: import (read, decode, tell the format, parse, sort, write the test and its work
// file) and export (read the test, check, write the bank), for GIFT and Moodle XML.
// The inputs are made on first use in $EXCHANGE_BENCH_DIR (default: a folder in the
// system's temporary folder), so that compare_exchange.sh can time `cat` on the very same
// files.

#include "core/exchange/import_text.h"
#include "core/exchange/test_exchange.h"
#include "core/io/file_io.h"
#include "core/quiz/file_names.h"
#include "platform/exchange/moodle_xml_reader.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

constexpr int kQuestions = 100000;
constexpr const char* kSourceTest = "bank";

fs::path BenchDir() {
    const char* dir = std::getenv("EXCHANGE_BENCH_DIR");
    return dir ? fs::path(dir) : fs::temp_directory_path() / "exchange-bench";
}

// A question as a teacher writes it: Russian text, four answers, one right.
core::QuestionDraft Draft(int k) {
    const std::string n = std::to_string(k);
    return core::QuestionDraft{
        "Вопрос " + n + ": сколько будет " + n + " + 7?",
        {std::to_string(k + 6), std::to_string(k + 7), std::to_string(k + 8), "не знаю", ""},
        {false, true, false, false, false}};
}

void MakeInputs() {
    const fs::path dir = BenchDir();
    if (fs::exists(dir / "bank.gift") && fs::exists(dir / "bank.xml")) {
        return;
    }
    fs::create_directories(dir);
    std::vector<core::QuestionDraft> drafts;
    for (int k = 0; k < kQuestions; ++k) {
        drafts.push_back(Draft(k));
    }
    core::WriteWholeTest(dir, kSourceTest, drafts);
    const auto questions = core::ReadTestQuestions(core::TestFilePath(dir, kSourceTest));
    core::WriteFileAtomically(dir / "bank.gift",
                              core::ExportText(questions, core::ExchangeFormat::Gift));
    core::WriteFileAtomically(dir / "bank.xml",
                              core::ExportText(questions, core::ExchangeFormat::MoodleXml));
}

void Import(benchmark::State& state, const char* file) {
    MakeInputs();
    const fs::path dir = BenchDir();
    for (auto _ : state) {
        const std::string text = core::ReadImportText(dir / file);
        const auto format = core::DetectFormat(text);
        const auto parsed = format == core::ExchangeFormat::MoodleXml
                                ? platform::ParseMoodleXml(text)
                                : core::ParsePlainExchange(text, format);
        const auto sorted = core::SortForTest(parsed);
        if (sorted.Taken.size() != kQuestions) {
            throw std::runtime_error("a question was lost on the way in");
        }
        core::WriteWholeTest(dir, "imported", sorted.Taken);
    }
}

void Export(benchmark::State& state, core::ExchangeFormat format, const char* file) {
    MakeInputs();
    const fs::path dir = BenchDir();
    for (auto _ : state) {
        const auto questions = core::ReadTestQuestions(core::TestFilePath(dir, kSourceTest));
        if (!core::ExportRefusals(questions).empty()) {
            throw std::runtime_error("a question does not fit");
        }
        core::WriteFileAtomically(dir / file, core::ExportText(questions, format));
    }
}

void BM_ImportGift(benchmark::State& state) {
    Import(state, "bank.gift");
}
void BM_ImportMoodleXml(benchmark::State& state) {
    Import(state, "bank.xml");
}
void BM_ExportGift(benchmark::State& state) {
    Export(state, core::ExchangeFormat::Gift, "export.gift");
}
void BM_ExportMoodleXml(benchmark::State& state) {
    Export(state, core::ExchangeFormat::MoodleXml, "export.xml");
}

BENCHMARK(BM_ImportGift)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportMoodleXml)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportGift)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportMoodleXml)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
