#pragma once
// One build and its template code: a Base64 text of a bit-packed record holding the two
// profession ids, the attribute ids with their ranks and the eight skill ids of the bar.
#include "UBitText.h"
#include "uIntList.h"
#include <QString>
#include <QStringList>

class TTemplate {
public:
    // How Clear resets the profession ids: the editor uses 0, the viewer -1.
    enum class TProfReset { Zero, MinusOne };

    explicit TTemplate(TProfReset Reset = TProfReset::Zero);
    TTemplate(const TTemplate &) = delete;
    TTemplate &operator=(const TTemplate &) = delete;

    void Clear();
    void SetProfessions(const QString &Abbr1, const QString &Abbr2);
    // Reads FCode into the build; FValid tells whether every field was read.
    void Decode();
    // Writes the build into FBits, FCode and FDump. Throws EConvertError, changing nothing, for a
    // value wider than its field (profession id over 15, more than 15 attributes, attribute id
    // over 63, rank over 15, skill id of 2^23 or more).
    void Encode();
    // The forum text "[build prof=...]...[/build]".
    QString GetBBCode() const;

    int FBitPos = 10;
    QString FCode;
    // After Encode: the record without its fill; after a successful Decode: the bits after the
    // eighth skill id; after a failed one: the bits of the whole code (none when it holds a
    // character outside the alphabet).
    TBitText FBits;
    int FProf1 = 0;
    int FProf2 = 0;
    QString FProf1Abbr;
    QString FProf2Abbr;
    int FAttrCount = 0;
    int FAttrBits = 0;
    int FSkillBits = 0;
    QString FDump;
    QStringList FAttrNames;
    TIntegerList FAttrValues;
    TIntegerList FSkills;
    bool FValid = false;

private:
    friend class TstTemplate; // tests reach the field writer directly

    // Field writer: Value in Width bits, least significant bit first (zeros for 0 and below; all
    // the base-2 digits when they are more than Width); adds the dump row and moves FBitPos.
    void WriteBits(int Value, int Width, QString &Field, const QString &Label);
    // The same into a bit buffer, which has room for max(Width, 31) characters; returns the end
    // of the field written.
    char *WriteField(char *Out, int Value, int Width, const QString &Label);
    // Field reader: Width bits as they stand in the code; adds the dump row (most significant bit
    // first) and moves FBitPos.
    int ReadField(const char *Bits, int Width, const QString &Label);
    // A dump row: bits, value, FBitPos, label.
    void AddDumpRow(const char *Bits, int Length, int Value, const QString &Label);
    void ResetDump();
    // FCode from a bit text, filled with "0" up to a multiple of 6.
    void BitsToCode(const char *Bits, qsizetype Length);

    TProfReset FReset;
};
