// The reference of the start-up benchmark: the least a Qt Widgets program does to show a
// window of the main window's size, and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.resize(544, 146);
    window.show();
    return app.exec();
}
