// The main window's tests as one program:
//   ui_main_window_game_flow [TestClass [QtTest options and test functions]]
#include <QApplication>

#include "suites.h"

// Each of these runs one suite's test class with the command line, as RunMenusAndLanguages does by
// calling testing_support::Run<MenusAndLanguages>.
int RunGameFlowThroughTheWindow(int argc, char** argv);
int RunMenusAndLanguages(int argc, char** argv);
int RunFilesAtStartAndClose(int argc, char** argv);
int RunBoxesAndErrors(int argc, char** argv);
int RunWindowLooks(int argc, char** argv);
int RunScreenReaderAndKeyboard(int argc, char** argv);

int main(int argc, char** argv) {
    // The single QApplication is made here, before any suite runs, because widgets cannot exist
    // without one.
    QApplication app(argc, argv);
    // Qt::AA_Use96Dpi makes fonts assume 96 DPI whatever the screen reports, so pixel measurements
    // in the layout tests do not vary from machine to machine.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // Every suite is paired with its name and its runner and handed to RunSuites together with the
    // command line.
    return testing_support::RunSuites(argc, argv,
                                      {{"GameFlowThroughTheWindow", RunGameFlowThroughTheWindow},
                                       {"MenusAndLanguages", RunMenusAndLanguages},
                                       {"FilesAtStartAndClose", RunFilesAtStartAndClose},
                                       {"BoxesAndErrors", RunBoxesAndErrors},
                                       {"WindowLooks", RunWindowLooks},
                                       {"ScreenReaderAndKeyboard", RunScreenReaderAndKeyboard}});
}
