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
#include "kit/typeface.h"
#include "links.h"
#include "settings/languages.h"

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

AboutWindow::AboutWindow(std::function<bool()> englishCheckedFn, QWidget* parent, kit::LinkOpener openLink)
    // CustomizeWindowHint makes the window manager offer just these buttons: a close
    // button, and neither minimise nor maximise.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      englishChecked(std::move(englishCheckedFn)) {
    setObjectName(QStringLiteral("AboutBox"));
    setFixedSize(298, 213);
    setModal(true);
    setFont(kit::WindowFace(11));

    Panel1 = new kit::BevelPanel(this);
    Panel1->setGeometry(8, 8, 281, 161);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setGeometry(8, 8, 65, 57);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(KeyedPicture(QStringLiteral(":/about/program.png")));

    ProductName = MakeLabel(Panel1, 96, 16);
    ProductName->setFont(kit::WindowFace(21, true));
    SetLabelText(ProductName, QStringLiteral("Morvane"));

    Version = MakeLabel(Panel1, 96, 50);
    Copyright = MakeLabel(Panel1, 16, 72);
    Comments = MakeLabel(Panel1, 16, 92);

    Label1 = new kit::LinkLabel(AuthorMail(), AuthorMailUrl(), Panel1);
    Label1->setWordWrap(true);
    Label1->move(16, 112);
    // An address has no spaces to break at; the label is as wide as the address, up to the
    // panel's edge, and wraps only what would not fit.
    const int mailWidth = std::min(Label1->fontMetrics().horizontalAdvance(AuthorMail()) + 1, Panel1->width() - 24);
    Label1->resize(mailWidth, Label1->heightForWidth(mailWidth));

    Label2 = new kit::LinkLabel(HomePage(), QUrl(HomePage()), Panel1);
    Label2->move(16, 132);
    Label2->adjustSize();

    for (kit::LinkLabel* link : {Label1, Label2}) {
        link->SetOpener(openLink);
        connect(link, &kit::LinkLabel::NotOpened, this, [this](const QUrl& url) {
            const bool english = !englishChecked || englishChecked();
            // The desktop's answer may come after the player has closed this window.
            QWidget* owner = isVisible() || !parentWidget() ? this : parentWidget();
            kit::ShowLinkNotOpened(
                owner, settings::TextFor(settings::UiText::LinkNotOpened, settings::LanguageOf(english)), url);
        });
    }

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(111, 180, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    SetTexts(true);
}

void AboutWindow::FormShow() { SetTexts(!englishChecked || englishChecked()); }

void AboutWindow::SetTexts(bool english) {
    const settings::Language language = settings::LanguageOf(english);
    for (const settings::AboutEntry& entry : settings::AboutTexts()) {
        const QString text = settings::TextFor(entry, language);
        switch (entry.target) {
        case settings::AboutTarget::Caption: setWindowTitle(text); break;
        case settings::AboutTarget::Version: SetLabelText(Version, text); break;
        case settings::AboutTarget::Copyright: SetLabelText(Copyright, text); break;
        case settings::AboutTarget::Comments: SetLabelText(Comments, text); break;
        }
    }

    using settings::UiText;
    Label1->setAccessibleName(settings::TextFor(UiText::WriteToAuthor, language));
    Label1->setAccessibleDescription(AuthorMail());
    Label2->setAccessibleName(settings::TextFor(UiText::HomePage, language));
    Label2->setAccessibleDescription(HomePage());
    OKButton->setAccessibleName(settings::TextFor(UiText::OkButton, language));
    OKButton->setAccessibleDescription(settings::TextFor(UiText::CloseAbout, language));
}

void AboutWindow::showEvent(QShowEvent* event) {
    FormShow();
    if (!event->spontaneous()) {
        // Centred on the screen the first time; later showings open where the user left it.
        // Either way the whole frame opens on the screen.
        if (!shownBefore) {
            shownBefore = true;
            QScreen* onScreen = parentWidget() ? parentWidget()->screen() : screen();
            const QMargins edges = parentWidget() ? kit::FrameEdges(parentWidget()->window()) : kit::FrameEdges(this);
            QRect frame(QPoint(), size().grownBy(edges));
            if (onScreen) frame.moveCenter(onScreen->availableGeometry().center());
            place = frame.topLeft();
        }
        opening.Showing(this, place);
    }
    OKButton->setFocus();
    QDialog::showEvent(event);
}

void AboutWindow::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) place = opening.FrameCorner(this);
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
