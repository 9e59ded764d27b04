// The smallest Qt Widgets program with one window: the yardstick for start-up time and
// memory in bench/startup.sh.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(640, 510);
    window.show();
    return QApplication::exec();
}
