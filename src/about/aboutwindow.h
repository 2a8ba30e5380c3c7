// The About window: product name, version, rights lines, the author's mail link and the
// home-page link, in the player's language.
#pragma once

#include <QDialog>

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
    // The two links hand their addresses to `openLink` (empty: the desktop).
    explicit AboutWindow(QWidget* parent = nullptr, kit::LinkOpener openLink = {});

protected:
    // A language switch words the window again.
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The caption, the version and rights lines and the accessible names, in the language of
    // the moment.
    void Retranslate();

    QFrame* panel_;
    QLabel* gameIcon_;
    QLabel* title_;  // the game's name, as a heading
    QLabel* version_;
    QLabel* copyright_;
    QLabel* rightsLine_;            // "All rights reserved"
    kit::LinkLabel* mailLink_;      // the author's mail address
    kit::LinkLabel* homePageLink_;  // the home page
    QPushButton* okButton_;
    bool shownBefore_ = false;
    QPoint place_;  // of the frame, where the window opens next
    kit::OpeningPlace opening_;
};

}  // namespace about
