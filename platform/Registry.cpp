/*
 * Keeps registry keys and typed values in one INI file per root, read and written through a
 * QSettings object made afresh for each call. OpenKey checks rights, creates missing keys when
 * asked, and records the open key's settings group and whether it may be written. ReadTagged and
 * WriteTagged reach a value's entry in that group, and the typed readers and writers add or strip
 * the type tag. Folder and FileName choose the files, and SetFolder redirects them for every
 * instance at once.
 */
#include "Registry.h"

#include "Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

// Layout of a settings file: each key is the settings group of its path, lower-cased, with "/"
// between its parts; a key exists when its group holds the entry "key". A value is the entry
// "value.<name>" (name lower-cased and percent-encoded, so it never holds a separator) and its
// text starts with a type tag: "sz:", "expand_sz:", "dword:" or "binary:".

namespace {

// One folder shared by every TRegistry; empty means the default location.
QString &FolderOverride()
{
    static QString folder;
    return folder;
}

const QString KeyMarker = QStringLiteral("key");

// "Software\Vostrel\\Tarnwick\" -> "software/vostrel/tarnwick". A "/" inside a part is kept
// apart from the separator by encoding it.
QString KeyGroup(const QString &Key)
{
    QStringList parts;
    // Empty parts are skipped, so doubled or trailing backslashes name the same key; '%' is
    // encoded before '/' so the encoded slash is not encoded again, as a/b\C gives a%2Fb/c.
    for (const QString &part : Key.split(QLatin1Char('\\'), Qt::SkipEmptyParts))
        parts.append(part.toLower()
                         .replace(QLatin1Char('%'), QLatin1String("%25"))
                         .replace(QLatin1Char('/'), QLatin1String("%2F")));
    return parts.join(QLatin1Char('/'));
}

QString Entry(const QString &Group, const QString &Name)
{
    // Lower-casing makes value names case-insensitive, and percent-encoding keeps '/' and other
    // separators out of the entry name.
    const QString entry = QLatin1String("value.")
        + QString::fromLatin1(QUrl::toPercentEncoding(Name.toLower()));
    return Group.isEmpty() ? entry : Group + QLatin1Char('/') + entry;
}

bool KeyIn(QSettings &Settings, const QString &Group)
{
    // The empty group is the root itself, which always exists.
    return Group.isEmpty() || Settings.contains(Group + QLatin1Char('/') + KeyMarker);
}

// Whether the root's file may be written: its owner write permission, or for a file not made
// yet, that of the nearest folder that exists on its path.
bool RootWritable(TRootKey Root)
{
    QFileInfo info(TRegistry::FileName(Root));
    // Walks up to the nearest path that exists; reaching a path that is its own parent, the
    // filesystem root, gives false.
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return false;
        info = QFileInfo(parent);
    }
    return info.permissions().testFlag(QFileDevice::WriteOwner);
}

const QString TagString = QStringLiteral("sz:");
const QString TagExpand = QStringLiteral("expand_sz:");
const QString TagInteger = QStringLiteral("dword:");
const QString TagBinary = QStringLiteral("binary:");

} // namespace

TRegistry::TRegistry(TRegAccess Access) : FAccess(Access) {}

TRegistry::~TRegistry() = default;

void TRegistry::SetRootKey(TRootKey Root)
{
    CloseKey();
    FRootKey = Root;
}

std::unique_ptr<QSettings> TRegistry::Open(TRootKey Root) const
{
    return std::make_unique<QSettings>(FileName(Root), QSettings::IniFormat);
}

bool TRegistry::OpenKey(const QString &Key, bool CanCreate)
{
    CloseKey();
    const bool full = FAccess == TRegAccess::AllAccess;
    const bool writable = RootWritable(FRootKey);
    // Full access is refused on a root whose file cannot be written, while read access goes on.
    if (full && !writable)
        return false;
    const QString group = KeyGroup(Key);
    auto settings = Open(FRootKey);
    if (!KeyIn(*settings, group)) {
        // Creating a key needs the file writable even when the key is opened for reading.
        if (!CanCreate || !writable)
            return false;
        QDir().mkpath(Folder());
        QString path;
        // Each ancestor gets its own marker so that KeyIn finds it too: group a/b writes a/key and
        // a/b/key.
        for (const QString &part : group.split(QLatin1Char('/'))) {
            path = path.isEmpty() ? part : path + QLatin1Char('/') + part;
            settings->setValue(path + QLatin1Char('/') + KeyMarker, true);
        }
        settings->sync();
        if (settings->status() != QSettings::NoError)
            return false;
    }
    FKeyOpen = true;
    FCurrentKey = group;
    FCurrentPath = Key;
    // Writes are allowed only under full access, even for a key just created under read access.
    FCurrentWritable = full;
    return true;
}

void TRegistry::CloseKey()
{
    FKeyOpen = false;
    FCurrentKey.clear();
    FCurrentPath.clear();
    FCurrentWritable = false;
}

bool TRegistry::KeyExists(const QString &Key) const
{
    auto settings = Open(FRootKey);
    return KeyIn(*settings, KeyGroup(Key));
}

QString TRegistry::ReadTagged(const QString &Name) const
{
    if (!FKeyOpen)
        return QString();
    auto settings = Open(FRootKey);
    const QVariant value = settings->value(Entry(FCurrentKey, Name));
    // A missing value reads as empty text, which GetDataType reports as Unknown.
    return value.isValid() ? value.toString() : QString();
}

bool TRegistry::ValueExists(const QString &Name) const
{
    return GetDataType(Name) != TRegDataType::Unknown;
}

TRegDataType TRegistry::GetDataType(const QString &Name) const
{
    const QString tagged = ReadTagged(Name);
    if (tagged.startsWith(TagString))
        return TRegDataType::String;
    if (tagged.startsWith(TagExpand))
        return TRegDataType::ExpandString;
    if (tagged.startsWith(TagInteger))
        return TRegDataType::Integer;
    if (tagged.startsWith(TagBinary))
        return TRegDataType::Binary;
    return TRegDataType::Unknown;
}

QString TRegistry::ReadString(const QString &Name) const
{
    const QString tagged = ReadTagged(Name);
    QString text;
    // A missing value returns empty before the type check, so only a present value of another type
    // throws.
    if (tagged.isEmpty())
        return QString();
    if (tagged.startsWith(TagString))
        text = tagged.mid(TagString.size());
    else if (tagged.startsWith(TagExpand))
        text = tagged.mid(TagExpand.size());
    else
        throw Exception(QStringLiteral("Invalid data type for '%1'").arg(Name));
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

void TRegistry::WriteTagged(const QString &Name, const QString &Tagged)
{
    if (!FKeyOpen || !FCurrentWritable)
        throw Exception(QStringLiteral("Failed to set data for '%1'").arg(Name));
    auto settings = Open(FRootKey);
    settings->setValue(Entry(FCurrentKey, Name), Tagged);
    // Syncing at once lets a write that cannot be stored surface here as an exception rather than
    // later.
    settings->sync();
    if (settings->status() != QSettings::NoError)
        throw Exception(QStringLiteral("Failed to set data for '%1'").arg(Name));
}

void TRegistry::WriteString(const QString &Name, const QString &Value)
{
    WriteTagged(Name, TagString + Value);
}

void TRegistry::WriteExpandString(const QString &Name, const QString &Value)
{
    WriteTagged(Name, TagExpand + Value);
}

void TRegistry::WriteInteger(const QString &Name, int Value)
{
    WriteTagged(Name, TagInteger + QString::number(Value));
}

void TRegistry::WriteBinaryData(const QString &Name, const QByteArray &Value)
{
    // Bytes are kept as lower-case hexadecimal text, two characters per byte.
    WriteTagged(Name, TagBinary + QString::fromLatin1(Value.toHex()));
}

void TRegistry::SetFolder(const QString &Folder)
{
    FolderOverride() = Folder;
}

QString TRegistry::Folder()
{
    if (!FolderOverride().isEmpty())
        return FolderOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QLatin1String("/Vostrel");
}

QString TRegistry::FileName(TRootKey Root)
{
    return Folder()
        + (Root == TRootKey::CurrentUser ? QLatin1String("/registry-current-user.ini")
                                         : QLatin1String("/registry-local-machine.ini"));
}
