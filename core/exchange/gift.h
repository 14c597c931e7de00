#pragma once
// GIFT, the plain-text question format of Moodle: questions parted by blank lines, the
// answers in braces ("=" right, "~" wrong, "#" feedback), "//" comment lines, an optional
// "::name::" and a "[html]", "[plain]", "[markdown]" or "[moodle]" text format.

#include "core/exchange/exchange_question.h"

#include <string>
#include <string_view>
#include <vector>

namespace core {

/// Every question of a GIFT text (UTF-8). Texts come out plain and on one line: escapes
/// undone ("\~ \= \# \{ \} \: \\", "\n" as a line end), HTML markup of the "html" and
/// "moodle" formats dropped with its entities decoded, feedback dropped; a text after the
/// answer block ("missing word") joins the question after a gap "_____". Questions of
/// another type come out with the reason in Unsupported. Throws FormatError
/// ("Строка N: ...") for an answer block left open.
std::vector<ParsedQuestion> ParseGift(std::string_view text);

/// The same, each question handed to take as soon as it is read (the question is reused
/// for the next one).
void ReadGift(std::string_view text, const QuestionSink& take);

/// The questions as GIFT, UTF-8, each in the "[plain]" format with its right answer "="
/// and the others "~", every special character escaped.
std::string WriteGift(const std::vector<ExchangeQuestion>& questions);

/// One question of WriteGift, the number-th of the file, appended to out.
void AppendGift(std::string& out, const ExchangeQuestion& question, int number);

} // namespace core
