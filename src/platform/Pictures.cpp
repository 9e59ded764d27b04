/*
 * Each accessor made by QV_PICTURE owns a static cache pointer and hands it to load, which reads
 * the file only while that pointer is null. resourcesFolder is asked afresh on every load with
 * nothing cached, so a test override set before a picture's first use decides where it is read
 * from; once cached, a picture stays whatever the folder becomes.
 */
#include "platform/Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

#include <memory>

namespace qv {

namespace {

// A function-local static exists from its first use, whatever the order of static initialisation.
QString &folderOverride()
{
    static QString folder;
    return folder;
}

// A loaded picture is kept until the process ends (it stays reachable, never freed).
const QPixmap *load(QPixmap *&cache, const char *fileName)
{
    if (cache)
        return cache;
    const QString folder = resourcesFolder();
    if (folder.isEmpty())
        return nullptr;
    // Read in the format the name gives: guessing would load every image format plug-in
    // there is to ask each of them, where one (or none, for PNG) is needed.
    const QString path = QDir(folder).filePath(QString::fromLatin1(fileName));
    // The format is the file name's suffix, so arrows.png is read as png.
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    // A missing or undecodable file yields a null pixmap, which is dropped rather than cached, so
    // the next call tries the file again.
    auto picture = std::make_unique<QPixmap>(QPixmap::fromImage(reader.read()));
    if (picture->isNull())
        return nullptr;
    cache = picture.release();
    return cache;
}

} // namespace

QString resourcesFolder()
{
    // An override that is not a folder gives an empty result, so uncached pictures come back null
    // rather than falling back to the search.
    if (!folderOverride().isEmpty())
        return QFileInfo(folderOverride()).isDir() ? folderOverride() : QString();
    const QDir exeDir(QCoreApplication::applicationDirPath());
    const QString candidates[] = {
        exeDir.filePath(QStringLiteral("Resources")),
        exeDir.filePath(QStringLiteral("../Resources")),
        exeDir.filePath(QStringLiteral("../" QUORVELANT_DATA_SUBDIR "/Resources")),
    };
    // The first existing folder wins, in the order listed; cleanPath folds the "../" parts out of
    // the returned path.
    for (const QString &c : candidates)
        if (QFileInfo(c).isDir())
            return QDir::cleanPath(c);
    return {};
}

void setResourcesFolderForTesting(const QString &folder)
{
    folderOverride() = folder;
}

// Each expansion defines one accessor with its own cache pointer.
#define QV_PICTURE(accessor, file)                                                                                     \
    const QPixmap *accessor()                                                                                          \
    {                                                                                                                  \
        static QPixmap *cache = nullptr;                                                                               \
        return load(cache, file);                                                                                      \
    }

QV_PICTURE(bioGraph, "bioGraph.png")
QV_PICTURE(torvi05, "torvi05.png")
QV_PICTURE(paypal, "paypal.gif")
QV_PICTURE(calendarSmall, "calendarSmall.gif")
QV_PICTURE(colorPalette, "colorPalette.png")
QV_PICTURE(arrows, "arrows.png")
QV_PICTURE(arrowsNext, "arrowsNext.png")
QV_PICTURE(arrowsPrev, "arrowsPrev.png")
QV_PICTURE(arrowsUp, "arrowsUp.png")
QV_PICTURE(arrowsDown, "arrowsDown.png")

#undef QV_PICTURE

} // namespace qv
