#pragma once
// The role a typed password opens.

#include <string_view>

namespace core {

enum class Role { Teacher, Assistant, Student };

/// Exact comparison of whole texts, the teacher's password first; every entry, the
/// empty one included, gives a role.
Role SelectRole(std::string_view typed, std::string_view teacherPassword,
                std::string_view assistantPassword);

} // namespace core
