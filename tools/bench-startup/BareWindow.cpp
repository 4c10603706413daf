// The reference of the start-up and memory benchmarks: the least a Qt Widgets program does
// to show a window of the main window's size, and nothing else. Given a file name, it saves
// a picture of the window once shown and ends, as the scene build of Tomewright does for
// the memory benchmark; without one it stays open until it is closed.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.resize(544, 146);
    window.show();
    if (argc > 1) {
        const QString picture = QString::fromLocal8Bit(argv[1]);
        QTimer::singleShot(0, &window, [&window, picture] {
            const bool saved = window.grab().save(picture, "PNG");
            QApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
