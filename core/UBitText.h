#pragma once
// The bit text of a stretch of a template code: "0" and "1", six characters for each code
// character (its 0-based position in the Base64 alphabet, least significant bit first).
//
// It keeps the code itself (implicitly shared, so no copy is made) and the stretch, and spells
// the bits only when they are read. A code of millions of characters, which a build file may
// hold, then costs nothing to keep beside the edit that shows it, where the spelled-out text
// would take twelve bytes for each of its characters.
#include <QString>

// The 0-based position of C in the Base64 alphabet; -1 when C is not in it.
int Base64Index(QChar C);

class TBitText {
public:
    TBitText() = default;
    // Bits [From, From + Length) of the bit text of Code, which holds alphabet characters only.
    TBitText(const QString &Code, qsizetype From, qsizetype Length);

    void Clear();
    // The bits spelled out.
    QString toString() const;

private:
    QString FCode;
    qsizetype FFrom = 0;
    qsizetype FLength = 0;
};
