// The main function of the window tests: one application object for the run,
// titled like the program's, on the offscreen platform unless the environment
// names another.
#include "platform/forms/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application(argc, argv);
    Application->Initialize();
    Application->SetTitle(QStringLiteral("radoduv2015"));
    return RUN_ALL_TESTS();
}
