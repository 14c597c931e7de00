#pragma once
// What the teacher reads off the records of one test: attempts, the mean grade, how the
// grades spread, and the share of right answers to each question.

#include "core/results/exam_record.h"

#include <array>
#include <map>
#include <span>

namespace core {

struct QuestionTally {
    int asked = 0;
    int right = 0;
    bool operator==(const QuestionTally&) const = default;
};

struct TestSummary {
    int attempts = 0;
    int unfinished = 0;
    double meanGrade = 0; ///< of every attempt; 0 without any
    /// Attempts by grade 2, 3, 4, 5; a grade below 2 counts as 2.
    std::array<int, 4> grades{};
    /// By the question's number in the test file.
    std::map<int, QuestionTally> questions;
};

/// The summary of some records (the caller picks those of one test).
TestSummary Summarize(std::span<const ExamRecord* const> records);

/// A journal file of these records: the opening, then one line each, in order.
std::string FormatJournal(std::span<const ExamRecord* const> records);

} // namespace core
