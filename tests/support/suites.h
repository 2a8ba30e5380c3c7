// Several QtTest classes run as one test program:
//   PROGRAM [TestClass [QtTest options and test functions]]
// With a class name first, only that class runs, so its functions can be picked by name.
#pragma once

#include <QTest>

#include <cstring>
#include <initializer_list>
#include <vector>

namespace testing_support {

struct Suite {
    const char* name;
    int (*run)(int argc, char** argv);
};

// Runs the test class T as QtTest does, for a Suite.
template <typename T>
int Run(int argc, char** argv) {
    T test;
    return QTest::qExec(&test, argc, argv);
}

// The number of classes that failed.
inline int RunSuites(int argc, char** argv, std::initializer_list<Suite> suites) {
    if (argc > 1) {
        for (const Suite& suite : suites) {
            if (std::strcmp(argv[1], suite.name) != 0) continue;
            std::vector<char*> rest{argv[0]};
            rest.insert(rest.end(), argv + 2, argv + argc);
            return suite.run(static_cast<int>(rest.size()), rest.data()) != 0;
        }
    }
    int failed = 0;
    for (const Suite& suite : suites) failed += suite.run(argc, argv) != 0;
    return failed;
}

}  // namespace testing_support
