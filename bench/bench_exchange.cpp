// Question banks of 100,000 questions in and out, each step whole as the catalogue runs
// it: import (read, decode, tell the format, read the questions into the test's records,
// write the test and its work file) and export (read the test, check, write the bank), for GIFT and
// Moodle XML. The "Unsynced" twins write the same bytes with a plain write, neither flushed to the
// disk nor renamed, to tell the cost of the durable replacement apart.
// The "Floor" rows time single parts of those steps on the same bytes: reading the input
// whole as the import reads it, and the durable writes alone of the bytes the import or
// the export writes, already made; no step can take less than its parts.
// The inputs are made on first use in $EXCHANGE_BENCH_DIR (default: a folder in the
// system's temporary folder), so that compare_exchange.sh can time `cat` on the very same
// files.

#include "core/exchange/import_text.h"
#include "core/exchange/imported_test.h"
#include "core/exchange/test_exchange.h"
#include "core/io/file_io.h"
#include "core/quiz/file_names.h"
#include "core/quiz/file_writer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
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

// How the bytes reach the disk: as the program writes them, or only into the cache.
enum class Write { Durable, Unsynced };

void WritePlain(const fs::path& path, std::string_view bytes) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() ||
        std::fclose(out) != 0) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void WriteTest(const fs::path& dir, const core::ImportedTest& test, Write write) {
    if (write == Write::Durable) {
        core::WriteImportedTest(dir, "imported", test);
        return;
    }
    // The same bytes written the same way, a piece shifted at a time, by plain writes.
    const std::string header = core::EncodeHeaderLine(static_cast<int>(test.QuestionsTaken()) + 1);
    std::string piece;
    std::FILE* out = std::fopen(core::TestFilePath(dir, "imported").c_str(), "wb");
    for (const std::string_view part : {std::string_view(header), test.Records()}) {
        for (std::size_t at = 0; out && at < part.size(); at += 1 << 16) {
            piece.assign(part.substr(at, 1 << 16));
            core::ShiftToStored(piece.data(), piece.size());
            if (std::fwrite(piece.data(), 1, piece.size(), out) != piece.size()) {
                throw std::runtime_error("cannot write the test file");
            }
        }
    }
    if (!out || std::fclose(out) != 0) {
        throw std::runtime_error("cannot write the test file");
    }
    WritePlain(core::WorkFilePath(dir, "imported"), header + std::string(test.Records()));
}

void Import(benchmark::State& state, const char* file, Write write) {
    MakeInputs();
    const fs::path dir = BenchDir();
    for (auto _ : state) {
        const std::string text = core::ReadImportText(dir / file);
        const auto format = core::DetectFormat(text);
        const core::ImportedTest test = core::ImportQuestions(text, format);
        if (test.QuestionsTaken() != kQuestions) {
            throw std::runtime_error("a question was lost on the way in");
        }
        WriteTest(dir, test, write);
    }
}

void Export(benchmark::State& state, core::ExchangeFormat format, const char* file, Write write) {
    MakeInputs();
    const fs::path dir = BenchDir();
    const fs::path testFile = core::TestFilePath(dir, kSourceTest);
    for (auto _ : state) {
        if (write == Write::Durable) {
            if (!core::ExportTestFile(testFile, format, dir / file).empty()) {
                throw std::runtime_error("a question does not fit");
            }
            continue;
        }
        // The same steps, the text written by plain writes.
        const auto test = core::TestFileIndex::Load(testFile);
        if (!core::ExportRefusals(test).empty()) {
            throw std::runtime_error("a question does not fit");
        }
        std::FILE* out = std::fopen((dir / file).c_str(), "wb");
        if (!out || !core::WriteExport(test, format, out) || std::fclose(out) != 0) {
            throw std::runtime_error("cannot write the export");
        }
    }
}

// The test file's and the work file's bytes as an import of file writes them.
struct ImportedBytes {
    std::string TestFile;
    std::string WorkFile;
};

ImportedBytes BytesImportedFrom(const fs::path& file) {
    const std::string text = core::ReadImportText(file);
    const core::ImportedTest test = core::ImportQuestions(text, core::DetectFormat(text));
    ImportedBytes bytes;
    bytes.WorkFile = core::EncodeHeaderLine(static_cast<int>(test.QuestionsTaken()) + 1);
    bytes.WorkFile += test.Records();
    bytes.TestFile = bytes.WorkFile;
    core::ShiftToStored(bytes.TestFile.data(), bytes.TestFile.size());
    return bytes;
}

void FloorRead(benchmark::State& state, const char* file) {
    MakeInputs();
    const fs::path path = BenchDir() / file;
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::ReadFileBytes(path));
    }
}

void FloorImportWrite(benchmark::State& state, const char* file) {
    MakeInputs();
    const fs::path dir = BenchDir();
    const ImportedBytes bytes = BytesImportedFrom(dir / file);
    for (auto _ : state) {
        core::WriteFileAtomically(core::TestFilePath(dir, "imported"), bytes.TestFile);
        core::WriteFileAtomically(core::WorkFilePath(dir, "imported"), bytes.WorkFile);
    }
}

void FloorExportWrite(benchmark::State& state, core::ExchangeFormat format, const char* file) {
    MakeInputs();
    const fs::path dir = BenchDir();
    if (!core::ExportTestFile(core::TestFilePath(dir, kSourceTest), format, dir / file).empty()) {
        throw std::runtime_error("a question does not fit");
    }
    const std::string bytes = core::ReadFileBytes(dir / file);
    for (auto _ : state) {
        core::WriteFileAtomically(dir / file, bytes);
    }
}

void BM_Import(benchmark::State& state, const char* file, Write write) {
    Import(state, file, write);
}
void BM_Export(benchmark::State& state, core::ExchangeFormat format, const char* file,
               Write write) {
    Export(state, format, file, write);
}

BENCHMARK_CAPTURE(BM_Import, Gift, "bank.gift", Write::Durable)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Import, MoodleXml, "bank.xml", Write::Durable)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Export, Gift, core::ExchangeFormat::Gift, "export.gift", Write::Durable)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Export, MoodleXml, core::ExchangeFormat::MoodleXml, "export.xml",
                  Write::Durable)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Import, GiftUnsynced, "bank.gift", Write::Unsynced)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Import, MoodleXmlUnsynced, "bank.xml", Write::Unsynced)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Export, GiftUnsynced, core::ExchangeFormat::Gift, "export.gift",
                  Write::Unsynced)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Export, MoodleXmlUnsynced, core::ExchangeFormat::MoodleXml, "export.xml",
                  Write::Unsynced)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_CAPTURE(FloorRead, Gift, "bank.gift")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(FloorRead, MoodleXml, "bank.xml")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(FloorImportWrite, Gift, "bank.gift")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(FloorImportWrite, MoodleXml, "bank.xml")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(FloorExportWrite, Gift, core::ExchangeFormat::Gift, "export.gift")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(FloorExportWrite, MoodleXml, core::ExchangeFormat::MoodleXml, "export.xml")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
