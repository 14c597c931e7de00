#pragma once
// The run-time errors the guide reports through its default error box. No handler
// catches them; the window layer's guard shows what() and the program carries on.

#include <stdexcept>
#include <string>

namespace core {

/// Base of every error the guide reports to the user.
class RunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A failed file operation, with the runtime's standard English text.
class FileError : public RunError {
public:
    enum class Kind { NotFound, AccessDenied, InvalidFilename, DiskFull, ReadBeyondEnd, Other };

    FileError(Kind kind, int code);

    /// The error for a C library errno value.
    static FileError FromErrno(int errnoValue);
    /// "Read beyond end of file": a read that ran past the data.
    static FileError ReadBeyondEnd();

    Kind kind() const { return kind_; }
    int code() const { return code_; }

private:
    Kind kind_;
    int code_;
};

/// A text that is not a whole number: "'%s' is not a valid integer value".
class ConversionError : public RunError {
public:
    explicit ConversionError(const std::string& text);
};

/// A text refused before it is written (a character the code page lacks, a control
/// character, a name that leads out of its folder). The message is Russian.
class TextError : public RunError {
public:
    using RunError::RunError;
};

/// A file that reads well but cannot serve (a test file without any question). The
/// message is Russian.
class FormatError : public RunError {
public:
    using RunError::RunError;
};

/// The message text of a file error for an errno value.
std::string FileErrorText(int errnoValue);

/// Reads a whole number the way the guide's conversions do: optional leading blanks,
/// an optional sign, decimal digits, and nothing after them; the value must fit in
/// 32 bits. Throws ConversionError otherwise.
int StrToInt(const std::string& text);

/// The default error report's text: a full stop is added when the last character
/// sorts after "." in the code page (a letter or a digit does; ".", "!", ",", " " do not).
std::string WithFullStop(const std::string& message);

} // namespace core
