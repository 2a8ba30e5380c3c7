// For tests: records the addresses a click would have handed to the desktop; no browser is
// started. Afterwards links go nowhere.
#pragma once

#include <QList>
#include <QUrl>

#include "kit/linkopener.h"

struct RecordedLinks {
    QList<QUrl> opened;
    RecordedLinks() {
        kit::SetLinkOpener([this](const QUrl& url) { opened << url; });
    }
    ~RecordedLinks() { kit::SetLinkOpener([](const QUrl&) {}); }
};
