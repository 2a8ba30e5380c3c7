#include "language/language.h"

#include <QCoreApplication>
#include <QTranslator>

namespace language {

namespace {

// Loaded at the first switch to Russian and kept for the next ones.
QTranslator& Russian() {
    static QTranslator translator;
    static const bool loaded = translator.load(QStringLiteral(":/translations/morvane_ru.qm"));
    if (!loaded) qWarning("morvane: the Russian translation is missing from the program");
    return translator;
}

bool russianInstalled = false;

}  // namespace

void Use(Language language) {
    const bool russian = language == Language::Russian;
    if (russian == russianInstalled) return;
    if (russian) {
        QCoreApplication::installTranslator(&Russian());
    } else {
        QCoreApplication::removeTranslator(&Russian());
    }
    russianInstalled = russian;
    // The application posts the change to its top-level windows; delivered now, the switch
    // reaches every window before the player's command returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

Language InUse() { return russianInstalled ? Language::Russian : Language::English; }

}  // namespace language
