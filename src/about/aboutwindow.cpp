#include "aboutwindow.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "kit/bevel.h"
#include "kit/linklabel.h"
#include "kit/linkopener.h"
#include "kit/screenplace.h"
#include "kit/spoken.h"
#include "kit/typeface.h"
#include "links.h"

namespace about {

namespace {

// The picture's near-black ground, the colour of its bottom-left pixel, becomes transparent
// so that the panel shows through around the cubes.
QPixmap KeyedPicture(const QString& path) {
    QImage image(path);
    if (image.isNull()) return {};
    const QRgb key = image.pixel(0, image.height() - 1);
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] | 0xFF000000u) == (key | 0xFF000000u)) line[x] = qRgba(0, 0, 0, 0);
    }
    return QPixmap::fromImage(image);
}

QLabel* MakeLabel(QWidget* parent, int left, int top) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    return label;
}

// Sets a label's text and lets it take the size of its text, as the layout's labels do.
void SetLabelText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

}  // namespace

AboutWindow::AboutWindow(QWidget* parent, kit::LinkOpener openLink)
    // CustomizeWindowHint makes the window manager offer just these buttons: a close
    // button, and neither minimise nor maximise.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("aboutWindow"));
    setFixedSize(298, 213);
    setModal(true);
    setFont(kit::Typeface(11));

    panel_ = new kit::BevelPanel(this);
    panel_->setGeometry(8, 8, 281, 161);

    gameIcon_ = new QLabel(panel_);
    gameIcon_->setGeometry(8, 8, 65, 57);
    gameIcon_->setScaledContents(true);
    gameIcon_->setPixmap(KeyedPicture(QStringLiteral(":/about/program.png")));

    title_ = MakeLabel(panel_, 96, 16);
    title_->setFont(kit::Typeface(21, true));
    SetLabelText(title_, QStringLiteral("Morvane"));

    version_ = MakeLabel(panel_, 96, 50);
    copyright_ = MakeLabel(panel_, 16, 72);
    rightsLine_ = MakeLabel(panel_, 16, 92);

    mailLink_ = new kit::LinkLabel(AuthorMail(), AuthorMailUrl(), panel_);
    mailLink_->setWordWrap(true);
    mailLink_->move(16, 112);
    // An address has no spaces to break at; the label is as wide as the address, up to the
    // panel's edge, and wraps only what would not fit.
    const int mailWidth = std::min(mailLink_->fontMetrics().horizontalAdvance(AuthorMail()) + 1, panel_->width() - 24);
    mailLink_->resize(mailWidth, mailLink_->heightForWidth(mailWidth));

    homePageLink_ = new kit::LinkLabel(HomePage(), QUrl(HomePage()), panel_);
    homePageLink_->move(16, 132);
    homePageLink_->adjustSize();

    for (kit::LinkLabel* link : {mailLink_, homePageLink_}) {
        link->SetOpener(openLink);
        connect(link, &kit::LinkLabel::NotOpened, this, [this](const QUrl& url) {
            // The desktop's answer may come after the player has closed this window.
            QWidget* owner = isVisible() || !parentWidget() ? this : parentWidget();
            kit::ShowLinkNotOpened(owner, url);
        });
    }

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setGeometry(111, 180, 75, 25);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    const std::pair<QObject*, const char*> names[] = {
        {panel_, "panel"},       {gameIcon_, "programIcon"},      {title_, "productName"},
        {version_, "version"},   {copyright_, "copyright"},       {rightsLine_, "comments"},
        {mailLink_, "mailLink"}, {homePageLink_, "homePageLink"}, {okButton_, "okButton"}};
    for (auto [control, name] : names) control->setObjectName(QLatin1String(name));

    Retranslate();
}

void AboutWindow::Retranslate() {
    //: Fixed wording. Title of the About window (Russian "О программе").
    kit::SetWindowTitle(this, tr("About"));
    //: Fixed wording. The game's version under its name; %1 is the number, "1.0".
    SetLabelText(version_, tr("Version: %1").arg(QStringLiteral(MORVANE_VERSION)));
    //: The copyright line of the About window; "Morvane" is the game's name, kept as it is.
    SetLabelText(copyright_, tr("Copyright © 2026 the Morvane developers"));
    //: Fixed wording. The line under the copyright line.
    SetLabelText(rightsLine_, tr("All rights reserved"));

    //: What a screen reader calls the picture at the top left of the About window: a few coloured
    //: cubes, the game's emblem.
    kit::SetSpokenName(gameIcon_, tr("The game's emblem: coloured cubes"));
    //: What a screen reader says of the link with the author's mail address.
    kit::SetSpokenName(mailLink_, tr("Write to the author"));
    kit::SetSpokenDescription(mailLink_, AuthorMail());
    //: What a screen reader says of the link with the game's web address.
    kit::SetSpokenName(homePageLink_, tr("Home page"));
    kit::SetSpokenDescription(homePageLink_, HomePage());
    // The button shows "OK" in both languages; its name is read out in the player's.
    //: What a screen reader calls the OK button, which shows "OK" in both languages and closes
    //: the About window (Russian "ОК", in Cyrillic letters).
    kit::SetSpokenName(okButton_, tr("OK"));
    //: What a screen reader says the OK button does.
    kit::SetSpokenDescription(okButton_, tr("Close the About window"));
}

void AboutWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) Retranslate();
}

void AboutWindow::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        // Centred on the screen the first time; later showings open where the user left it.
        // Either way the whole frame opens on the screen.
        if (!shownBefore_) {
            shownBefore_ = true;
            QScreen* onScreen = parentWidget() ? parentWidget()->screen() : screen();
            const QMargins edges = parentWidget() ? kit::FrameEdges(parentWidget()->window()) : kit::FrameEdges(this);
            QRect frame(QPoint(), size().grownBy(edges));
            if (onScreen) frame.moveCenter(onScreen->availableGeometry().center());
            place_ = frame.topLeft();
        }
        opening_.Showing(this, place_);
    }
    okButton_->setFocus();
    QDialog::showEvent(event);
}

void AboutWindow::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) place_ = opening_.FrameCorner(this);
    QDialog::hideEvent(event);
}

// There is no cancel button, so Escape does not close the window; Enter still presses OK.
void AboutWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace about
