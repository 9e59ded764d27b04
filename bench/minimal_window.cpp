// The smallest Qt Widgets program with one window: the yardstick for start-up time and
// memory in bench/startup.sh. With the argument "text" the window also shows one line of
// text, so the yardstick includes setting up fonts, which any window with words needs.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(640, 510);
    if (argc > 1 && QLatin1String(argv[1]) == QLatin1String("text"))
        (new QLabel(QStringLiteral("Biorhythm"), &window))->move(20, 20);
    window.show();
    return QApplication::exec();
}
