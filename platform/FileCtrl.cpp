#include "FileCtrl.h"
#include "ControlsPrivate.h"
#include "Exceptions.h"
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {
QString FolderNotFound(const QString &Folder)
{
    return QStringLiteral("Folder not found: %1").arg(QDir::toNativeSeparators(Folder));
}
} // namespace

TFileListBox::TFileListBox(QWidget *AParent)
    : TListBox(AParent), FDirectory(QDir::cleanPath(QDir::currentPath()))
{
}

// Folder names compare as the file system compares them: where "Builds" and "builds" are two
// folders, pointing the list at the other one must read it.
Qt::CaseSensitivity TFileListBox::FolderNameCase()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}

void TFileListBox::SetDirectory(const QString &NewDirectory)
{
    // A relative name is a folder of the working folder, as every other use of the same text
    // (the folder check, the paths of the files listed) takes it, never one of the folder shown.
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(NewDirectory));
    if (QString::compare(path, FDirectory, FolderNameCase()) == 0)
        return;
    if (!QFileInfo(path).isDir())
        throw EFileError(FolderNotFound(path));
    FDirectory = path;
    // A list that was never read reads its new folder when it is first needed.
    if (FRead)
        ReadFileNames(false);
}

void TFileListBox::SetMask(const QString &M)
{
    FMask = M;
    if (FRead)
        ReadFileNames(false);
}

QString TFileListBox::FileName() const
{
    const int i = ItemIndex();
    return i < 0 ? QString() : QDir(FDirectory).filePath(Items()->Strings(i));
}

void TFileListBox::Update()
{
    ReadFileNames(false);
    // Read first, so that the list no longer shows what the vanished folder held.
    if (!QFileInfo(FDirectory).isDir())
        throw EFileError(FolderNotFound(FDirectory));
}

void TFileListBox::SetItemIndex(int I)
{
    TListBox::SetItemIndex(I);
    FLastSel = TListBox::ItemIndex();
}

void TFileListBox::NeedItems() const
{
    if (!FRead)
        const_cast<TFileListBox *>(this)->ReadFileNames(false);
}

void TFileListBox::ReadFileNames(bool FromUser)
{
    FRead = true;
    QList<QRegularExpression> masks;
    for (QString m : FMask.split(u';', Qt::SkipEmptyParts)) {
        m = m.trimmed();
        if (m == QLatin1String("*.*"))
            m = QStringLiteral("*");
        masks.append(QRegularExpression(
            QRegularExpression::wildcardToRegularExpression(m, QRegularExpression::UnanchoredWildcardConversion),
            QRegularExpression::CaseInsensitiveOption));
    }
    QStringList names;
    // Names starting with "." are listed too: the mask alone decides.
    const QFileInfoList entries = QDir(FDirectory).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &fi : entries) {
        const QString name = fi.fileName();
        for (const QRegularExpression &re : masks) {
            const QRegularExpressionMatch m = re.match(name);
            if (m.hasMatch() && m.capturedStart() == 0 && m.capturedLength() == name.size()) {
                names.append(name);
                break;
            }
        }
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    Items()->Clear();
    for (const QString &n : names)
        AddString(n);
    TListBox::SetItemIndex(-1);
    FLastSel = -1;
    update();
    if (OnChange) {
        if (FromUser)
            RunUserEvent([this] { OnChange(this); });
        else
            OnChange(this);
    }
}

void TFileListBox::UserSelected()
{
    TListBox::UserSelected();
    const int now = ItemIndex();
    if (now == FLastSel)
        return;
    FLastSel = now;
    if (OnChange)
        RunUserEvent([this] { OnChange(this); });
}

bool TFileListBox::ControlEvent(QObject *Watched, QEvent *E)
{
    // The first showing fills the list, as the list's first use does.
    if (Watched == this && E->type() == QEvent::Show && !FRead)
        ReadFileNames(true);
    return TListBox::ControlEvent(Watched, E);
}
