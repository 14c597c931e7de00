// The yardstick for start-up: a bare Qt Widgets program that shows one window.

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Электронное учебное пособие"));
    window.setAlignment(Qt::AlignCenter);
    window.resize(450, 660);
    window.show();
    return QApplication::exec();
}
