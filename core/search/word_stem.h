#pragma once
// Word forms for search: Russian endings for Russian words, English for the rest.

#include <xapian.h>

#include <string>

namespace core {

/// A Xapian stemmer that sends a word with a Cyrillic letter to the Russian stemmer and any
/// other word to the English one, after folding "ё" to "е" (the words come lower case).
/// A guide mixes both languages ("байт", "bytes") in one text and one query, so one term set
/// with one stemmer serves both, and highlighting in snippets finds either.
Xapian::Stem RussianEnglishStem();

/// "ё" and "Ё" become "е" and "Е" (both are two bytes in UTF-8, so the length stays).
std::string FoldYo(std::string word);

} // namespace core
