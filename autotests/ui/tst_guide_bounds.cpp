// Where the browser pane may read: the guide folder, with "..", links and look-alike
// neighbours resolved before the check.

#include "platform/guide_bounds.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Tests platform::GuideBounds, which decides whether a path or a local-file URL lies inside a
// guide folder, and platform::IsWebLink. A temporary tree with Cyrillic names is built holding the
// guide folder, a neighbour whose name begins with the guide folder's name, an outside folder, and
// symbolic links that point inside, to a file outside, to a folder outside and to nothing. Every
// case is checked through both Holds and HoldsUrl, which must give the same answer. URLs with a
// host or a web scheme, and a guide folder that does not exist, must hold nothing, while the link
// test lets only http and https through.
class GuideBoundsTest : public QObject {
    Q_OBJECT

private slots:
    void holds_onlyWhatLiesInTheGuideFolder();
    void webLinks_areHttpAndHttpsOnly();
};

void GuideBoundsTest::holds_onlyWhatLiesInTheGuideFolder() {
    QTemporaryDir top;
    QVERIFY(top.isValid());
    const QDir dir(top.path());
    // "пособие2" begins with the same letters as "пособие", so a plain string-prefix comparison
    // would take it for inside; the cases expect it to be refused.
    for (const char* folder : {"пособие/Материалы/Урок", "пособие2", "снаружи"}) {
        QVERIFY(dir.mkpath(QString::fromUtf8(folder)));
    }
    for (const char* file : {"пособие/prompt.dat", "снаружи/secret.txt", "пособие2/x.htm"}) {
        QFile f(dir.filePath(QString::fromUtf8(file)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const auto at = [&](const char* relative) { return dir.filePath(QString::fromUtf8(relative)); };
    // Each link is made inside the guide folder, so only resolving it can show where it really
    // leads.
    QVERIFY(QFile::link(at("снаружи/secret.txt"), at("пособие/Материалы/link.txt")));
    QVERIFY(QFile::link(at("снаружи"), at("пособие/Материалы/папка")));
    QVERIFY(QFile::link(at("пособие/prompt.dat"), at("пособие/Материалы/свой.txt")));
    // "нигде" is never created, so this link dangles, and a path below it cannot be resolved
    // through it either.
    QVERIFY(QFile::link(at("нигде"), at("пособие/Материалы/висячая")));

    const platform::GuideBounds bounds(at("пособие"));
    const std::pair<const char*, bool> cases[] = {
        {"пособие", true},
        {"пособие/prompt.dat", true},
        {"пособие/Материалы/Урок/стр.htm", true},          // missing, but inside
        {"пособие/Материалы/Урок/../../prompt.dat", true}, // ".." that stays inside
        {"пособие/Материалы/свой.txt", true},              // a link that stays inside
        {"пособие/Материалы/Урок/../../../снаружи/secret.txt", false},
        {"пособие/Материалы/link.txt", false},         // a link to a file outside
        {"пособие/Материалы/папка/secret.txt", false}, // through a folder link
        {"пособие/Материалы/папка/нет/такого.htm", false},
        {"пособие/Материалы/висячая", false}, // a dangling link
        {"пособие/Материалы/висячая/стр.htm", false},
        {"пособие2/x.htm", false}, // a look-alike neighbour
        {"снаружи/secret.txt", false},
    };
    // Each case goes through both the path check and the URL check, so the two entry points must
    // agree row by row.
    for (const auto& [relative, inside] : cases) {
        QVERIFY2(bounds.Holds(at(relative)) == inside, relative);
        QVERIFY2(bounds.HoldsUrl(QUrl::fromLocalFile(at(relative))) == inside, relative);
    }
    QVERIFY(!bounds.Holds(QStringLiteral("/etc/hostname")));
    // The path part is inside the guide folder, but a file URL that names a host is still expected
    // to be refused.
    QVERIFY(!bounds.HoldsUrl(QUrl(QStringLiteral("file://server") + at("пособие/prompt.dat"))));
    // A web scheme is refused even when its path equals the guide folder's path.
    QVERIFY(!bounds.HoldsUrl(QUrl(QStringLiteral("https://example.org") + at("пособие"))));
    // A guide folder that is not there holds nothing.
    QVERIFY(!platform::GuideBounds(at("нет такой")).Holds(at("нет такой/стр.htm")));
}

void GuideBoundsTest::webLinks_areHttpAndHttpsOnly() {
    for (const char* link : {"http://example.org/", "https://example.org/?q=1"}) {
        QVERIFY2(platform::IsWebLink(QUrl(QString::fromLatin1(link))), link);
    }
    for (const char* link : {"mailto:a@example.org", "ftp://example.org/", "file:///etc/hostname",
                             "javascript:alert(1)", "data:text/html,x", "httpx://example.org"}) {
        QVERIFY2(!platform::IsWebLink(QUrl(QString::fromLatin1(link))), link);
    }
}

QTEST_GUILESS_MAIN(GuideBoundsTest)
#include "tst_guide_bounds.moc"
