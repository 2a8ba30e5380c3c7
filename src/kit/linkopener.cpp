#include "kit/linkopener.h"

#include <QDesktopServices>

namespace kit {

namespace {

LinkOpener& CurrentOpener() {
    static LinkOpener opener;
    return opener;
}

}  // namespace

void SetLinkOpener(LinkOpener opener) { CurrentOpener() = std::move(opener); }

void OpenLink(const QUrl& url) {
    if (const LinkOpener& opener = CurrentOpener())
        opener(url);
    else
        QDesktopServices::openUrl(url);
}

}  // namespace kit
