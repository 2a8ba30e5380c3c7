// The AppStream metainfo and the desktop entry describe the game to software centres, which
// merge the two: their keywords must be one list in each language, and the licence the metainfo
// names must be the one the copyright file gives the program.
#include <QtTest>

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <optional>

namespace {

QStringList Sorted(QStringList list) {
    list.sort();
    return list;
}

QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// The value of KEY (such as "Keywords[ru]") in the [Desktop Entry] group, split at the semicolons;
// null when the key is missing.
std::optional<QStringList> DesktopList(const QString& text, const QString& key) {
    bool inEntry = false;
    for (const QString& line : text.split(u'\n')) {
        if (line.startsWith(u'[')) {
            inEntry = line == QLatin1String("[Desktop Entry]");
        } else if (inEntry && line.startsWith(key + u'=')) {
            QStringList values = line.mid(key.size() + 1).split(u';');
            if (!values.isEmpty() && values.last().isEmpty()) values.removeLast();
            return values;
        }
    }
    return std::nullopt;
}

// The metainfo's keywords by language ("" for the untranslated ones), or an error.
QMap<QString, QStringList> MetainfoKeywords(const QString& text, QString* error) {
    QMap<QString, QStringList> keywords;
    QXmlStreamReader xml(text);
    QStringList open;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString lang = xml.attributes().value(QLatin1String("xml:lang")).toString();
            if (xml.name() == QLatin1String("keyword") && open == QStringList{"component", "keywords"})
                keywords[lang].append(xml.readElementText());
            else
                open.append(xml.name().toString());
        } else if (xml.isEndElement()) {
            open.removeLast();
        }
    }
    if (xml.hasError()) *error = xml.errorString();
    return keywords;
}

}  // namespace

class MetainfoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keywordsAreTheDesktopEntrys_data() {
        QTest::addColumn<QString>("desktopKey");
        QTest::addColumn<QString>("lang");
        QTest::newRow("English") << "Keywords"
                                 << "";
        QTest::newRow("Russian") << "Keywords[ru]"
                                 << "ru";
    }
    void keywordsAreTheDesktopEntrys() {
        QFETCH(QString, desktopKey);
        QFETCH(QString, lang);
        const QString entry = ReadText(QStringLiteral(DESKTOP_ENTRY));
        const QString metainfo = ReadText(QStringLiteral(METAINFO));
        QVERIFY2(!entry.isEmpty() && !metainfo.isEmpty(), "cannot read " DESKTOP_ENTRY " or " METAINFO);

        const std::optional<QStringList> fromEntry = DesktopList(entry, desktopKey);
        QVERIFY2(fromEntry && !fromEntry->isEmpty(), qPrintable("the desktop entry has no " + desktopKey));
        QString error;
        const QMap<QString, QStringList> fromMetainfo = MetainfoKeywords(metainfo, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(Sorted(fromMetainfo.value(lang)), Sorted(*fromEntry));
        QCOMPARE(fromMetainfo.value(lang).removeDuplicates(), qsizetype(0));
    }

    void licenceIsTheCopyrightFilesForTheProgram() {
        const QString metainfo = ReadText(QStringLiteral(METAINFO));
        QXmlStreamReader xml(metainfo);
        QString projectLicence;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("project_license"))
                projectLicence = xml.readElementText();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));

        // The licence of "Files: *", the paragraph for everything no other paragraph names.
        const QString copyright = ReadText(QStringLiteral(COPYRIGHT));
        const QRegularExpression everything(QStringLiteral("^Files: \\*\\n(?:[^\\n]+\\n)*?License: ([^\\n]+)\\n"),
                                            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = everything.match(copyright);
        QVERIFY2(match.hasMatch(), "no \"Files: *\" paragraph with a licence in " COPYRIGHT);
        QCOMPARE(projectLicence, match.captured(1));
    }
};

QTEST_GUILESS_MAIN(MetainfoTest)
#include "test_metainfo.moc"
