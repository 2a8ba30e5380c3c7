// Runs the progress file, settings file, file replacement and planted files tests as one program.
//   files_progress_and_settings [TestClass [QtTest options and test functions]]
// With a class name first, only that class runs, so its functions can be picked by name.
#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include "suites.h"

int RunProgressFileTests(int argc, char** argv);
int RunSettingsFileTests(int argc, char** argv);
int RunFileReplacementTests(int argc, char** argv);
int RunPlantedFilesTests(int argc, char** argv);

int main(int argc, char** argv) {
    // Before anything asks for a standard path: tests never see the user's own configuration, and
    // the settings file's configuration folder is the one Qt keeps for tests.
    QStandardPaths::setTestModeEnabled(true);
    qputenv("XDG_CONFIG_HOME",
            QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
    QCoreApplication app(argc, argv);

    return testing_support::RunSuites(argc, argv,
                                      {{"ProgressFileTest", RunProgressFileTests},
                                       {"SettingsFileTest", RunSettingsFileTests},
                                       {"FileReplacementTest", RunFileReplacementTests},
                                       {"PlantedFilesTest", RunPlantedFilesTests}});
}
