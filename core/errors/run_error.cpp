/*
 * Builds the guide's run-time error texts and reads whole numbers strictly. FromErrno sorts an
 * errno value into a FileError kind, and the constructor gives that kind its fixed English text,
 * or the bare number for other errors. StrToInt throws ConversionError for anything but a signed
 * number in int range. WithFullStop uses the code-page byte of a message's last character to
 * decide on a closing full stop.
 */
#include "core/errors/run_error.h"

#include "core/text/cp1251.h"
#include "core/text/utf8.h"

#include <cerrno>
#include <climits>

namespace core {
namespace {

// Several errno values share one kind: EPERM and EROFS both read as a denied access. EDQUOT counts
// only where the platform defines it.
FileError::Kind KindOf(int e) {
    switch (e) {
    case ENOENT:
        return FileError::Kind::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileError::Kind::AccessDenied;
    case EINVAL:
    case ENAMETOOLONG:
    case EISDIR:
        return FileError::Kind::InvalidFilename;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
        return FileError::Kind::DiskFull;
    default:
        return FileError::Kind::Other;
    }
}

std::string TextOf(FileError::Kind kind, int code) {
    switch (kind) {
    case FileError::Kind::NotFound:
        return "File not found";
    case FileError::Kind::AccessDenied:
        return "File access denied";
    case FileError::Kind::InvalidFilename:
        return "Invalid filename";
    case FileError::Kind::DiskFull:
        return "Disk full";
    case FileError::Kind::ReadBeyondEnd:
        return "Read beyond end of file";
    case FileError::Kind::Other:
        break;
    }
    // Only Other reaches here. The number keeps otherwise unnamed errors apart, so code 5 gives
    // "I/O error 5".
    return "I/O error " + std::to_string(code);
}

} // namespace

FileError::FileError(Kind kind, int code)
    : RunError(TextOf(kind, code)), kind_(kind), code_(code) {}

FileError FileError::FromErrno(int errnoValue) {
    return FileError(KindOf(errnoValue), errnoValue);
}

FileError FileError::ReadBeyondEnd() {
    return FileError(Kind::ReadBeyondEnd, 0);
}

std::string FileErrorText(int errnoValue) {
    return FileError::FromErrno(errnoValue).what();
}

ConversionError::ConversionError(const std::string& text)
    : RunError("'" + text + "' is not a valid integer value") {}

int StrToInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // An empty text, one of only blanks, or a lone sign has no digit and is refused.
    if (i == text.size()) {
        throw ConversionError(text);
    }
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            throw ConversionError(text);
        }
        value = value * 10 + (c - '0');
        // Checked on every digit, so a long run of digits stops before the long long can overflow.
        // INT_MAX + 1 is let through because "-2147483648" needs it; the range check below refuses
        // it when it is positive.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            throw ConversionError(text);
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX || value < INT_MIN) {
        throw ConversionError(text);
    }
    return static_cast<int>(value);
}

std::string WithFullStop(const std::string& message) {
    const auto last = LastUtf8(message);
    if (!last) {
        return message;
    }
    // In ASCII terms: "Done" ends in 'e', which sorts above '.', and gains a full stop. "Done!"
    // ends in '!', below '.', and stays as it is. An empty message has already returned above.
    const auto byte = Cp1251ByteOf(*last);
    // A character outside the code page sorts after "." as the replacement byte would.
    if (!byte || *byte > '.') {
        return message + ".";
    }
    return message;
}

} // namespace core
