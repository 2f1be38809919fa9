#pragma once
// File rights in tests. Root's writes ignore them, so a case that needs them runs only for an
// account where they hold. Where the tests run as root (CI), the test programs with such cases
// run once more as an unprivileged user (tests/run-unprivileged.sh), which sets
// TW_FILE_RIGHTS_HOLD: there a case that finds the rights not holding fails instead of skipping.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Whether this account is refused a file in a folder without the write right.
inline bool FileRightsHold()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(dir.filePath(QStringLiteral("probe")));
    const bool written = probe.open(QIODevice::WriteOnly);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return !written;
}

#define SKIP_UNLESS_FILE_RIGHTS_HOLD()                                                          \
    do {                                                                                        \
        if (!FileRightsHold()) {                                                                \
            if (qEnvironmentVariableIsSet("TW_FILE_RIGHTS_HOLD"))                               \
                QFAIL("file rights do not hold in the run that exists for them");               \
            QSKIP("file rights do not hold for this account; the unprivileged run has this case"); \
        }                                                                                       \
    } while (false)

// Gives Path the permissions Rights for the scope of this object, then its own back (so that its
// temporary folder can be removed).
class TRightsForScope {
public:
    TRightsForScope(const QString &Path, QFile::Permissions Rights)
        : FPath(Path), FBefore(QFile::permissions(Path))
    {
        if (!QFile::setPermissions(Path, Rights))
            qFatal("cannot set the rights of %s", qPrintable(Path));
    }
    ~TRightsForScope() { QFile::setPermissions(FPath, FBefore); }
    TRightsForScope(const TRightsForScope &) = delete;
    TRightsForScope &operator=(const TRightsForScope &) = delete;

    static constexpr QFile::Permissions ReadOnlyFile{QFile::ReadOwner};
    static constexpr QFile::Permissions ReadOnlyFolder{QFile::ReadOwner | QFile::ExeOwner};

private:
    QString FPath;
    QFile::Permissions FBefore;
};
