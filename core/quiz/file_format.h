#pragma once
// The bytes of a test: the plain work file and the test file made from it by a shift.
//
// Both forms are Windows-1251 lines ending in CR LF. The first line is the header count
// (the number of questions plus one, in decimal); each further line is one question
// record: the question text, FieldEnd, then for every answer given an optional RightMark,
// its text and FieldEnd. The test file holds the same bytes with 7 added (mod 256) to every
// byte but CR and LF, so its lines are found without undoing the shift.

namespace core {

inline constexpr char kCarriageReturn = '\r';
inline constexpr char kLineFeed = '\n';
inline constexpr char kFieldEnd = 0x01;
inline constexpr char kRightMark = 0x02;
inline constexpr unsigned char kTestFileShift = 7;

/// A work-file byte as the test file stores it.
constexpr char StoredByte(char plain) {
    if (plain == kCarriageReturn || plain == kLineFeed) {
        return plain;
    }
    return static_cast<char>(static_cast<unsigned char>(plain) + kTestFileShift);
}

/// A test-file byte of a header or record decreased by the shift (CR and LF never reach
/// here: they end lines).
constexpr char PlainByte(char stored) {
    return static_cast<char>(static_cast<unsigned char>(stored) - kTestFileShift);
}

} // namespace core
