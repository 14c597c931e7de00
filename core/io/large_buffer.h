#pragma once
// Room for a large buffer (a whole file read or written at once), asked of the system in
// large pages where it gives them: a fresh page costs a fault of its own when it is first
// written, and a bank of many megabytes has thousands of small pages.

#include <cstddef>
#include <string>

namespace core {

/// Reserves n bytes in out (as out.reserve) and, for a buffer of some megabytes, advises
/// the system to back them with large pages. Only a hint: where the system has none, the
/// buffer is an ordinary one.
void ReserveLargeBuffer(std::string& out, std::size_t n);

/// The same advice for memory already allocated but not yet written.
void AdviseLargePages(void* bytes, std::size_t n);

} // namespace core
