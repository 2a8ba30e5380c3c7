// Runs the progress file, settings file, file replacement and language table tests as one program.
//   settings_progress_ini_languages [TestClass [QtTest options and test functions]]
// With a class name first, only that class runs, so its functions can be picked by name.
#include <QCoreApplication>
#include <QStandardPaths>

#include <cstring>
#include <vector>

int RunProgressFileTests(int argc, char** argv);
int RunSettingsFileTests(int argc, char** argv);
int RunFileReplacementTests(int argc, char** argv);
int RunLanguageTablesTests(int argc, char** argv);

int main(int argc, char** argv) {
    // Before anything asks for a standard path: tests never see the user's own configuration.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);

    struct Suite {
        const char* name;
        int (*run)(int, char**);
    };
    const Suite suites[] = {{"ProgressFileTest", RunProgressFileTests},
                            {"SettingsFileTest", RunSettingsFileTests},
                            {"FileReplacementTest", RunFileReplacementTests},
                            {"LanguageTablesTest", RunLanguageTablesTests}};

    if (argc > 1) {
        for (const Suite& suite : suites) {
            if (std::strcmp(argv[1], suite.name) != 0) continue;
            std::vector<char*> rest{argv[0]};
            rest.insert(rest.end(), argv + 2, argv + argc);
            return suite.run(static_cast<int>(rest.size()), rest.data());
        }
    }
    int failed = 0;
    for (const Suite& suite : suites) failed += suite.run(argc, argv);
    return failed;
}
