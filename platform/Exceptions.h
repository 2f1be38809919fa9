#pragma once
// The error types that leave a routine or an event handler. The application object shows the
// message of any of them in an error box and goes on (see Application.h).
#include <QString>
#include <stdexcept>

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString &message)
        : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString &Message() const { return FMessage; }

private:
    QString FMessage;
};

// A text that does not read as the number asked for.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An index outside a list.
class EListError : public Exception {
public:
    using Exception::Exception;
};

// A failed query or a missing attribute in the game-data document.
class EXmlError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be opened, created or written.
class EFileError : public Exception {
public:
    using Exception::Exception;
};

// A file that was written, but whose reaching the disk the system could not confirm: it holds
// the new bytes all the same.
class EFileUnconfirmed : public EFileError {
public:
    using EFileError::EFileError;
};
