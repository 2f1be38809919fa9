#pragma once
// The registry: typed values under keys of two roots, the current user's and the local
// machine's, each root kept in one settings file (INI format) in the user's configuration
// folder:
//     <config>/Vostrel/registry-current-user.ini
//     <config>/Vostrel/registry-local-machine.ini
// Tests point the folder elsewhere with TRegistry::SetFolder.
//
// Keys are paths with "\" between their parts ("Software\Vostrel\Tarnwick"); key paths and value
// names compare without regard to letter case. Creating a key creates the keys above it. Every
// value carries its type, so a value that is not a string can be told apart from a string.
//
// Rights: opening a key with full access (the default) needs the root's settings file to be
// writable (its owner write permission, or a folder where it can be created). A root whose file
// has lost its write permission behaves like a key the user has no rights on: it can still be
// opened read-only, but neither opened with full access nor created.
#include <QByteArray>
#include <QString>
#include <memory>

class QSettings;

enum class TRootKey { CurrentUser, LocalMachine };

enum class TRegAccess { Read, AllAccess };

enum class TRegDataType { Unknown, String, ExpandString, Integer, Binary };

class TRegistry {
public:
    explicit TRegistry(TRegAccess Access = TRegAccess::AllAccess);
    virtual ~TRegistry();
    TRegistry(const TRegistry &) = delete;
    TRegistry &operator=(const TRegistry &) = delete;

    TRootKey RootKey() const { return FRootKey; }
    // Closes any open key first.
    void SetRootKey(TRootKey Root);
    TRegAccess Access() const { return FAccess; }
    void SetAccess(TRegAccess Access) { FAccess = Access; }

    // Opens Key below the root; with CanCreate a missing key (and the keys above it) is made.
    // False when the key is missing and not created, or when the access asked is refused.
    bool OpenKey(const QString &Key, bool CanCreate);
    void CloseKey();
    bool HasCurrentKey() const { return FKeyOpen; }
    QString CurrentPath() const { return FCurrentPath; }

    bool KeyExists(const QString &Key) const;
    bool ValueExists(const QString &Name) const;
    TRegDataType GetDataType(const QString &Name) const;

    // The text of a string or expandable-string value, up to its first NUL, nothing expanded;
    // '' for a missing value. Throws Exception for a value of another type.
    QString ReadString(const QString &Name) const;
    // The writers replace any value of that name, whatever its type. They throw Exception when
    // no key is open, the key was opened read-only, or the value cannot be stored.
    void WriteString(const QString &Name, const QString &Value);
    void WriteExpandString(const QString &Name, const QString &Value);
    void WriteInteger(const QString &Name, int Value);
    void WriteBinaryData(const QString &Name, const QByteArray &Value);

    // ---- location ------------------------------------------------------------------------
    // The folder holding the settings files; '' returns to <config>/Vostrel.
    static void SetFolder(const QString &Folder);
    static QString Folder();
    static QString FileName(TRootKey Root);

private:
    void WriteTagged(const QString &Name, const QString &Tagged);
    QString ReadTagged(const QString &Name) const;
    std::unique_ptr<QSettings> Open(TRootKey Root) const;

    TRootKey FRootKey = TRootKey::CurrentUser;
    TRegAccess FAccess;
    bool FKeyOpen = false;
    QString FCurrentKey;  // the open key's settings group; '' for the root itself
    QString FCurrentPath; // the open key's path as given
    bool FCurrentWritable = false;
};
