/*
 * Checks SelectRole against a table of typed and stored passwords. An exact match on the teacher
 * password gives Teacher; otherwise an exact match on the assistant password gives Assistant;
 * anything else gives Student. Letter case and blanks count.
 */
#include "core/settings/select_role.h"

#include <gtest/gtest.h>

using core::Role;
using core::SelectRole;

TEST(SelectRole, choosesByExactComparisonTeacherFirst) {
    struct Case {
        const char* typed;
        const char* teacher;
        const char* assistant;
        Role role;
    };
    // Empty strings match too: an empty typed password equals an empty stored one and opens that
    // role. When both stored passwords are equal, the teacher is chosen.
    const Case cases[] = {
        {"учитель", "учитель", "помощник", Role::Teacher},
        {"помощник", "учитель", "помощник", Role::Assistant},
        {"кто-то", "учитель", "помощник", Role::Student},
        {"", "учитель", "помощник", Role::Student},
        {"", "", "помощник", Role::Teacher}, // empty stored teacher password
        {"", "учитель", "", Role::Assistant},
        {"same", "same", "same", Role::Teacher},            // equal passwords: teacher wins
        {"Учитель", "учитель", "помощник", Role::Student},  // letter case counts
        {"учитель ", "учитель", "помощник", Role::Student}, // a trailing blank counts
        {"Teacher", "teacher", "TEACHER", Role::Student},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SelectRole(c.typed, c.teacher, c.assistant), c.role)
            << '"' << c.typed << "\" vs \"" << c.teacher << "\", \"" << c.assistant << '"';
    }
}
