#pragma once
// The results journal of a guide: the folder "Результаты" in AppDir, one file per computer.
// Recording is on while the folder is there and holds no pause marker; turning it off
// writes the marker and never removes a record.

#include "core/quiz/session.h"
#include "core/results/exam_record.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace core {

inline constexpr std::string_view kResultsFolderName = "Результаты";
/// The file whose presence pauses recording, with a line saying so for whoever opens it.
inline constexpr std::string_view kPauseMarkerName = "Запись выключена.txt";

std::filesystem::path ResultsFolderIn(const std::filesystem::path& appDir);

/// Whether exam sessions are recorded: the folder exists and holds no pause marker.
bool RecordingOn(const std::filesystem::path& appDir);
/// Turns recording on (creates the folder, removes the marker) or off (writes the marker).
/// Throws FileError.
void SetRecording(const std::filesystem::path& appDir, bool on);

/// The journal line of an exam session that finished or was left after an answer:
/// the answers so far out of the session's total, grade and percent as the results screen
/// computes them.
std::string SessionRecordLine(const TestSession& session, const RecordMoment& when,
                              std::string_view computer, std::string_view test);

/// Appends a line to this computer's file, with the opening when the file is new, and
/// flushes it to the disk. Throws FileError (the folder a file, the disk full, ...).
void AppendToJournal(const std::filesystem::path& appDir, std::string_view computer,
                     std::string_view line);

} // namespace core
