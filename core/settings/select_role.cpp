/*
 * Maps a typed password to a role: the teacher's password is checked first, so equal passwords
 * give Teacher; then the assistant's; otherwise Student.
 */
#include "core/settings/select_role.h"

namespace core {

Role SelectRole(std::string_view typed, std::string_view teacherPassword,
                std::string_view assistantPassword) {
    if (typed == teacherPassword) {
        return Role::Teacher;
    }
    if (typed == assistantPassword) {
        return Role::Assistant;
    }
    return Role::Student;
}

} // namespace core
