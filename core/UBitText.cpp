#include "UBitText.h"

#include <algorithm>
#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Latin-1 code -> 0-based position in the alphabet, -1 outside it.
constexpr std::array<signed char, 256> MakeBase64Table()
{
    std::array<signed char, 256> t{};
    for (auto &v : t)
        v = -1;
    for (int i = 0; i < 64; ++i)
        t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    return t;
}
constexpr std::array<signed char, 256> kBase64Table = MakeBase64Table();

} // namespace

int Base64Index(QChar C)
{
    const char16_t u = C.unicode();
    return u < 256 ? kBase64Table[u] : -1;
}

TBitText::TBitText(const QString &Code, qsizetype From, qsizetype Length)
    : FCode(Code), FFrom(From), FLength(Length)
{
}

void TBitText::Clear()
{
    FCode = QString();
    FFrom = 0;
    FLength = 0;
}

bool TBitText::Bit(qsizetype I) const
{
    const qsizetype bit = FFrom + I;
    return (Base64Index(FCode.at(bit / 6)) >> (bit % 6)) & 1;
}

QChar TBitText::at(qsizetype I) const
{
    Q_ASSERT(I >= 0 && I < FLength);
    return Bit(I) ? u'1' : u'0';
}

QString TBitText::mid(qsizetype Position, qsizetype N) const
{
    if (Position < 0 || Position >= FLength)
        return QString();
    const qsizetype count = N < 0 ? FLength - Position : std::min(N, FLength - Position);
    QString s(count, Qt::Uninitialized);
    QChar *out = s.data();
    for (qsizetype i = 0; i < count; ++i)
        out[i] = Bit(Position + i) ? u'1' : u'0';
    return s;
}

bool TBitText::contains(QChar C) const
{
    if (C != u'0' && C != u'1')
        return false;
    const bool one = C == u'1';
    for (qsizetype i = 0; i < FLength; ++i)
        if (Bit(i) == one)
            return true;
    return false;
}

QString TBitText::toString() const
{
    return FLength == 0 ? QString() : mid(0);
}

bool operator==(const TBitText &A, const TBitText &B)
{
    if (A.FLength != B.FLength)
        return false;
    for (qsizetype i = 0; i < A.FLength; ++i)
        if (A.Bit(i) != B.Bit(i))
            return false;
    return true;
}

bool operator==(const TBitText &A, const QString &B)
{
    if (A.FLength != B.size())
        return false;
    for (qsizetype i = 0; i < A.FLength; ++i)
        if (B.at(i) != (A.Bit(i) ? u'1' : u'0'))
            return false;
    return true;
}

QString operator+(const TBitText &A, const QString &B)
{
    return A.toString() + B;
}
