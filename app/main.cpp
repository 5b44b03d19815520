// Start-up: the application titled "Мак-Класки", the main window, the hidden About dialog,
// the event loop. Arguments are ignored; the exit code is 0.
#include "UnitInfo.h"
#include "UnitZVL.h"
#include "Version.h"

#include <QIcon>

using namespace vcl;

int main(int argc, char** argv)
{
    InstallFontSubstitutes();
    int qtArgc = 1;  // the program takes no arguments
    TQtApplication qt(qtArgc, argv);
    (void)argc;
    QGuiApplication::setDesktopFileName(ZVL_DESKTOP_ID);
    QCoreApplication::setApplicationName(ZVL_INTERNAL_NAME);
    QCoreApplication::setApplicationVersion(ZVL_VERSION);
    InstallTranslations();
    InitResources();
    QGuiApplication::setWindowIcon(QIcon(":/icons/zvl.png"));

    auto* app = new TApplication;
    try {
        app->Initialize();
        app->SetTitle("Мак-Класки");
        app->CreateForm(Form1);
        app->CreateForm(FormInfo);
        app->Run();
    } catch (const std::exception&) {
        app->ShowException(DescribeException(std::current_exception()));
    }
    delete app;
    return 0;
}
