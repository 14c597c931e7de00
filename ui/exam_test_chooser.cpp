/*
 * Exam chooser: the shared TestChooser, built as Form7 for the ExamChooser screen.
 */
#include "ui/exam_test_chooser.h"

namespace ui {

ExamTestChooser::ExamTestChooser(GuideContext& context, Navigator& navigator)
    : TestChooser(context, navigator, Screen::ExamChooser, "Form7") {}

} // namespace ui
