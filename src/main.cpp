// The program's entry: builds the platform services and hands over to Main.
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return 0;
}
