// The program: its application object, the main window, the data module and
// the About box, made in that order; then the message loop until the main
// window closes.
#include "app/about.h"
#include "app/hazardChem.h"
#include "data/DataModule.h"
#include "platform/forms/Application.h"

int main(int argc, char** argv)
{
    return RunProgram(argc, argv, [] {
        Application->Initialize();
        Application->SetTitle(QStringLiteral("radoduv2015"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));
        Application->CreateForm(FormQorvan);
        Application->CreateForm(DataModule1);
        Application->CreateForm(AboutBox);
        Application->Run();
    });
}
