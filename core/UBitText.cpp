/*
 * Spells the bits of a stored stretch of a Base64 code only when asked. Each code character is
 * looked up in a 256-entry table built at compile time. Bit i of the whole code is bit i mod 6 of
 * character i / 6.
 */
#include "UBitText.h"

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

QString TBitText::toString() const
{
    QString s(FLength, Qt::Uninitialized);
    QChar *out = s.data();
    for (qsizetype i = 0; i < FLength; ++i) {
        const qsizetype bit = FFrom + i;
        // Bit 7 reads bit 1 of the second character: 'B' (position 1) gives '0' there, and 'C'
        // (position 2) gives '1'.
        out[i] = (Base64Index(FCode.at(bit / 6)) >> (bit % 6)) & 1 ? u'1' : u'0';
    }
    return s;
}
