/*
 * Keeps the results journal on disk: where the folder lies, the recording switch and the appending
 * of lines. Recording state is nothing but the folder and a marker file, so RecordingOn and
 * SetRecording share no memory. SessionRecordLine turns a session into an ExamRecord and formats
 * it, and AppendToJournal writes that line to the file named after the computer.
 */
#include "core/results/journal.h"

#include "core/errors/run_error.h"
#include "core/io/durable_append.h"
#include "core/io/file_io.h"
#include "core/materials/material_paths.h"

#include <vector>

namespace core {

std::filesystem::path ResultsFolderIn(const std::filesystem::path& appDir) {
    return appDir / PathFromUtf8(kResultsFolderName);
}

bool RecordingOn(const std::filesystem::path& appDir) {
    std::error_code ec;
    const auto folder = ResultsFolderIn(appDir);
    // The error_code overloads make the checks report errors through ec rather than throw.
    return std::filesystem::is_directory(folder, ec) &&
           !std::filesystem::exists(folder / PathFromUtf8(kPauseMarkerName), ec);
}

void SetRecording(const std::filesystem::path& appDir, bool on) {
    const auto folder = ResultsFolderIn(appDir);
    const auto marker = folder / PathFromUtf8(kPauseMarkerName);
    std::error_code ec;
    if (on) {
        // Removing a marker that is not there is no error, so turning on twice works.
        std::filesystem::create_directories(folder, ec);
        if (!ec) {
            std::filesystem::remove(marker, ec);
        }
        // A single check covers both steps, because the removal runs only if creating the folder
        // succeeded.
        if (ec) {
            throw FileError::FromErrno(ec.value());
        }
        return;
    }
    if (!std::filesystem::is_directory(folder, ec)) {
        return; // nothing is recorded without the folder
    }
    WriteFileAtomically(marker, "Пока этот файл здесь, результаты экзаменов не записываются. "
                                "Записанные результаты сохраняются.\r\n");
}

std::string SessionRecordLine(const TestSession& session, const RecordMoment& when,
                              std::string_view computer, std::string_view test) {
    std::vector<AnswerMark> marks;
    marks.reserve(session.AnswersGiven().size());
    for (const auto& given : session.AnswersGiven()) {
        marks.push_back({given.question, given.answer, given.right});
    }
    // The record's answers view points into this local string, which lives until FormatRecordLine
    // has copied it into the line.
    const std::string answers = FormatAnswers(marks);
    ExamRecord record;
    record.when = when;
    record.computer = computer;
    record.student = session.StudentName();
    record.test = test;
    record.right = session.RightAnswers();
    record.total = session.QuestionTotal();
    record.grade = static_cast<int>(session.Grade());
    record.percent = static_cast<int>(session.Percent());
    record.finished = session.State() == SessionState::Finished;
    record.answers = answers;
    return FormatRecordLine(record);
}

void AppendToJournal(const std::filesystem::path& appDir, std::string_view computer,
                     std::string_view line) {
    // The opening goes along with each line, and the durable append writes it only when the file
    // is new.
    AppendRecordDurably(ResultsFolderIn(appDir) / PathFromUtf8(ResultsFileName(computer)),
                        ResultsFileOpening(), line);
}

} // namespace core
