#include "kit/linkopener.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QProcess>

namespace kit {

namespace {

// The desktop service Qt offers (QDesktopServices::openUrl) answers as soon as the opener has
// started, so an address that no program takes would fail unseen; started here, the opener's
// own end tells.
void StartDesktopOpener(QObject* owner, const QUrl& url, std::function<void()> notOpened) {
    auto* process = new QProcess(owner);
    // What the opener says goes where the game's own output goes; it reads nothing from the game.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    // Never reported once the owner is gone: the connections end with it, before the process.
    auto report = [notOpened = std::move(notOpened)] {
        if (notOpened) notOpened();
    };
    QObject::connect(process, &QProcess::finished, owner, [process, report](int exitCode, QProcess::ExitStatus status) {
        process->deleteLater();
        if (status != QProcess::NormalExit || exitCode != 0) report();
    });
    QObject::connect(process, &QProcess::errorOccurred, owner, [process, report](QProcess::ProcessError error) {
        // A program that ran and crashed is reported by its end above.
        if (error != QProcess::FailedToStart) return;
        process->deleteLater();
        report();
    });
    process->start(QString::fromLatin1(DesktopOpener), {url.toString(QUrl::FullyEncoded)});
}

// The box's words follow a language switch while it is open.
class LinkNotOpenedBox : public QMessageBox {
public:
    LinkNotOpenedBox(QWidget* owner, const QUrl& url)
        : QMessageBox(QMessageBox::Warning, QCoreApplication::applicationName(), QString(), QMessageBox::Ok, owner),
          address_(ShownAddress(url)) {
        setObjectName(QStringLiteral("LinkNotOpened"));
        // Plain text, so that nothing in an address is taken for markup.
        setTextFormat(Qt::PlainText);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        Retranslate();
    }

protected:
    void changeEvent(QEvent* event) override {
        QMessageBox::changeEvent(event);
        if (event->type() == QEvent::LanguageChange) Retranslate();
    }

private:
    void Retranslate() {
        //: Box shown when a link was clicked and no program on the computer opened its address;
        //: %1 is the address, on a line of its own.
        setText(QCoreApplication::translate("kit::LinkNotOpenedBox",
                                            "This address could not be opened: no program on this computer took it. "
                                            "You can copy it from here and open it yourself.\n\n%1")
                    .arg(address_));
    }

    QString address_;
};

}  // namespace

void OpenLink(const LinkOpener& opener, QObject* owner, const QUrl& url, std::function<void()> notOpened) {
    if (!opener) {
        StartDesktopOpener(owner, url, std::move(notOpened));
        return;
    }
    if (!opener(url) && notOpened) notOpened();
}

QString ShownAddress(const QUrl& url) { return url.scheme() == QLatin1String("mailto") ? url.path() : url.toString(); }

void ShowLinkNotOpened(QWidget* owner, const QUrl& url) {
    LinkNotOpenedBox box(owner, url);
    box.exec();
}

}  // namespace kit
