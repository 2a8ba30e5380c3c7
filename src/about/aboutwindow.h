// The About window: product name, version, rights lines, the author's mail link and the
// home-page link, in the language the main window's menu marks at each showing.
#pragma once

#include <QDialog>

#include <functional>

#include "kit/linkopener.h"
#include "kit/screenplace.h"

class QFrame;
class QLabel;
class QPushButton;

namespace kit {
class LinkLabel;
}

namespace about {

class AboutWindow : public QDialog {
    Q_OBJECT

public:
    // `englishChecked` answers whether the main window's "English" item bears its check
    // mark; it is asked at every showing. The two links hand their addresses to `openLink`
    // (empty: the desktop).
    explicit AboutWindow(std::function<bool()> englishChecked, QWidget* parent = nullptr,
                         kit::LinkOpener openLink = {});

    // The controls, reachable for the main window and for tests.
    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* Comments;
    kit::LinkLabel* Label1;  // the author's mail address
    kit::LinkLabel* Label2;  // the home page
    QPushButton* OKButton;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Puts the current language's texts on the window; runs before every showing.
    void FormShow();
    void SetTexts(bool english);

    std::function<bool()> englishChecked;
    bool shownBefore = false;
    QPoint place;  // of the frame, where the window opens next
    kit::OpeningPlace opening;
};

}  // namespace about
