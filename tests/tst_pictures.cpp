// The picture cache: found relative to the program, loaded once, shared, retried when missing.
#include "TestSupport.h"

#include "platform/Pictures.h"

#include <QPixmap>
#include <QTemporaryDir>

using namespace qv;

class TestPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { setResourcesFolderForTesting({}); }

    void missingFileIsFoundLaterAndThenKept()
    {
        QTemporaryDir folder;
        setResourcesFolderForTesting(folder.path());
        // arrowsUp is used by no other case, so its cache is still empty here.
        QCOMPARE(arrowsUp(), nullptr);
        QCOMPARE(arrowsUp(), nullptr);

        const QString file = folder.filePath(QStringLiteral("arrowsUp.png"));
        QPixmap picture(48, 48);
        picture.fill(Qt::gray);
        QVERIFY(picture.save(file, "PNG"));
        const QPixmap *loaded = arrowsUp();
        QVERIFY(loaded);

        // Loaded once: a deleted file, or no folder at all, changes nothing.
        QVERIFY(QFile::remove(file));
        QCOMPARE(arrowsUp(), loaded);
        setResourcesFolderForTesting(folder.path() + QStringLiteral("/gone"));
        QCOMPARE(arrowsUp(), loaded);
    }

    void undecodableFileGivesNoPicture()
    {
        QTemporaryDir folder;
        setResourcesFolderForTesting(folder.path());
        QFile junk(folder.filePath(QStringLiteral("arrowsDown.png")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a picture");
        junk.close();
        QCOMPARE(arrowsDown(), nullptr);
    }

    // Runs last: it loads every picture, and the cases above need some still unloaded.
    void everyPictureLoadsFromTheBuildTree()
    {
        QVERIFY(!resourcesFolder().isEmpty());
        const QPixmap *all[] = {bioGraph(), torvi05(),    paypal(),     calendarSmall(), colorPalette(),
                                arrows(),   arrowsNext(), arrowsPrev(), arrowsUp(),      arrowsDown()};
        for (const QPixmap *p : all) {
            QVERIFY(p);
            QVERIFY(!p->isNull());
        }
        QCOMPARE(arrows()->size(), QSize(48, 48));
        QCOMPARE(bioGraph()->size(), QSize(317, 238));
        // One shared object for every caller.
        QCOMPARE(calendarSmall(), calendarSmall());
    }
};

QV_TEST_MAIN(TestPictures)
#include "tst_pictures.moc"
