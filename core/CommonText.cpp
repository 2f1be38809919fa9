/*
 * Text routines for replacement, number-to-text and text-to-number conversion, and 1-based
 * substring access. RealToText rounds a double once to 15 significant digits and lays those digits
 * out in fixed or exponent notation with the locale's decimal point. StrToIntRules and
 * StrToFloatDot parse by hand and never throw: a text they refuse gives 0 with Ok false. IsInteger
 * is StrToIntRules with only its flag kept.
 */
#include "Common.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bool IsDecimalDigit(QChar C) { return C >= QLatin1Char('0') && C <= QLatin1Char('9'); }

int HexDigitValue(QChar C)
{
    const char16_t U = C.unicode();
    if (U >= u'0' && U <= u'9')
        return U - u'0';
    if (U >= u'a' && U <= u'f')
        return U - u'a' + 10;
    if (U >= u'A' && U <= u'F')
        return U - u'A' + 10;
    return -1;
}

} // namespace

QString ReplaceAll(const QString &S, const QString &OldPattern, const QString &NewPattern)
{
    // An empty pattern occurs nowhere; QString::replace would insert between every character.
    if (OldPattern.isEmpty())
        return S;
    QString Result = S;
    return Result.replace(OldPattern, NewPattern, Qt::CaseSensitive);
}

QString IntToText(int N) { return QString::number(N); }

QString RealToText(double X)
{
    if (std::isnan(X))
        return QStringLiteral("NAN");
    if (std::isinf(X))
        return X > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (X == 0.0)
        return QStringLiteral("0");

    // Round to 15 significant digits once; the digits and the exponent come from that rounding.
    char Buffer[64];
    // %.14e gives one digit, a point, 14 more digits and the exponent; 1234.5 prints as
    // 1.23450000000000e+03, which after the point is removed and the zeros are trimmed leaves
    // digits "12345" and exponent 3.
    std::snprintf(Buffer, sizeof Buffer, "%.14e", std::fabs(X));
    const QByteArray Scientific(Buffer);
    const qsizetype EPos = Scientific.indexOf('e');
    QByteArray Digits = Scientific.left(EPos);
    Digits.remove(1, 1); // the point after the first digit
    const int Exponent = std::atoi(Scientific.constData() + EPos + 1);
    while (Digits.size() > 1 && Digits.endsWith('0'))
        Digits.chop(1);

    const QString Sign = X < 0 ? QStringLiteral("-") : QString();
    const QString Separator = QLocale().decimalPoint();
    const QString DigitText = QString::fromLatin1(Digits);

    // Exponent notation is used below 1e-5 and from 1e15 up: 1.5e20 gives "1.5E20" and 3e-7 gives
    // "3E-7".
    if (Exponent < -5 || Exponent >= 15) {
        QString Mantissa = DigitText.left(1);
        if (DigitText.size() > 1)
            Mantissa += Separator + DigitText.mid(1);
        return Sign + Mantissa + QLatin1Char('E') + QString::number(Exponent);
    }
    // Zeros fill the places before the first digit: 0.0025 has exponent -3 and digits "25", which
    // gives "0", the separator, "00" and then "25".
    if (Exponent < 0)
        return Sign + QLatin1Char('0') + Separator + QString(-Exponent - 1, QLatin1Char('0')) +
               DigitText;
    // Exponent + 1 digits lie before the separator: "12345" at exponent 3 gives "1234.5", and "12"
    // at exponent 4 is padded to "12000".
    const int IntDigits = Exponent + 1;
    if (DigitText.size() <= IntDigits)
        return Sign + DigitText + QString(IntDigits - DigitText.size(), QLatin1Char('0'));
    return Sign + DigitText.left(IntDigits) + Separator + DigitText.mid(IntDigits);
}

QString LeftText(const QString &S, unsigned short N) { return S.left(N); }

QString RightText(const QString &S, unsigned short N) { return S.right(N); }

// Index is 1-based, and anything below 1 starts at the first character without shortening Count:
// ("abcdef", 0, 3) gives "abc", and ("abc", 3, 10) gives "c".
QString MidText(const QString &S, int Index, int Count)
{
    const qsizetype Start = Index < 1 ? 0 : qsizetype(Index) - 1;
    if (S.isEmpty() || Count <= 0 || Start >= S.size())
        return QString();
    return S.mid(Start, Count);
}

// The 1-based position of the last occurrence, or 0 when Sub is absent or S is empty; an empty Sub
// counts as found at the last character, so ("abc", "") gives 3.
int LastPos(const QString &S, const QString &Sub)
{
    if (S.isEmpty())
        return 0;
    if (Sub.isEmpty())
        return int(S.size());
    return int(S.lastIndexOf(Sub)) + 1;
}

// Takes leading spaces, one sign, then decimal digits or a hexadecimal prefix ('$', 'x', 'X' or
// "0x") with hex digits. Any other character (trailing spaces included), nothing after the prefix,
// or a value out of range gives 0 with Ok false.
int StrToIntRules(const QString &S, bool *Ok)
{
    if (Ok)
        *Ok = false;
    qsizetype I = 0;
    const qsizetype Len = S.size();
    while (I < Len && S[I] == QLatin1Char(' '))
        ++I;
    bool Negative = false;
    if (I < Len && (S[I] == QLatin1Char('+') || S[I] == QLatin1Char('-'))) {
        Negative = S[I] == QLatin1Char('-');
        ++I;
    }
    bool Hex = false;
    if (I < Len && (S[I] == QLatin1Char('$') || S[I] == QLatin1Char('x') || S[I] == QLatin1Char('X'))) {
        Hex = true;
        ++I;
    } else if (I + 1 < Len && S[I] == QLatin1Char('0') &&
               (S[I + 1] == QLatin1Char('x') || S[I + 1] == QLatin1Char('X'))) {
        Hex = true;
        I += 2;
    }
    if (I >= Len)
        return 0;

    // Accumulated without sign; anything past 2^32 is out of range whatever comes next.
    std::uint64_t Magnitude = 0;
    for (; I < Len; ++I) {
        const int Digit = Hex ? HexDigitValue(S[I]) : (IsDecimalDigit(S[I]) ? S[I].unicode() - u'0' : -1);
        if (Digit < 0)
            return 0;
        Magnitude = Magnitude * (Hex ? 16 : 10) + std::uint64_t(Digit);
        // This is checked after every digit, so the 64-bit sum holds at most 2^32-1 before the
        // next multiply and cannot overflow.
        if (Magnitude > 0xFFFFFFFFull)
            return 0;
    }

    std::uint32_t Bits;
    if (Hex) {
        // Hexadecimal texts give the 32 bits as they stand, taken as signed ($FFFFFFFF is -1).
        Bits = std::uint32_t(Magnitude);
    } else {
        // The negative limit is one larger, so "-2147483648" is accepted and "2147483648" is not.
        if (Magnitude > (Negative ? 2147483648ull : 2147483647ull))
            return 0;
        Bits = std::uint32_t(Magnitude);
    }
    // The negation is done in unsigned arithmetic: "-$1" gives -1, and "-2147483648" gives INT_MIN
    // with no signed overflow.
    if (Negative)
        Bits = 0u - Bits;
    if (Ok)
        *Ok = true;
    return static_cast<std::int32_t>(Bits);
}

bool IsInteger(const QString &S)
{
    bool Ok = false;
    StrToIntRules(S, &Ok);
    return Ok;
}

// Takes leading spaces, an optional sign, digits with at most one '.' and at least one mantissa
// digit, then an optional exponent that has at least one digit; nothing may follow. '+' is dropped
// from the text because from_chars does not take it.
double StrToFloatDot(const QString &S, bool *Ok)
{
    if (Ok)
        *Ok = false;
    qsizetype I = 0;
    const qsizetype Len = S.size();
    while (I < Len && S[I] == QLatin1Char(' '))
        ++I;

    // Check the shape by hand: the text must be exactly one number with "." as its separator.
    QByteArray Number;
    if (I < Len && (S[I] == QLatin1Char('+') || S[I] == QLatin1Char('-'))) {
        if (S[I] == QLatin1Char('-'))
            Number += '-';
        ++I;
    }
    int MantissaDigits = 0;
    auto TakeDigits = [&](int &Count) {
        while (I < Len && IsDecimalDigit(S[I])) {
            Number += char(S[I].unicode());
            ++Count;
            ++I;
        }
    };
    TakeDigits(MantissaDigits);
    if (I < Len && S[I] == QLatin1Char('.')) {
        Number += '.';
        ++I;
        TakeDigits(MantissaDigits);
    }
    if (MantissaDigits == 0)
        return 0.0;
    if (I < Len && (S[I] == QLatin1Char('e') || S[I] == QLatin1Char('E'))) {
        Number += 'e';
        ++I;
        if (I < Len && (S[I] == QLatin1Char('+') || S[I] == QLatin1Char('-'))) {
            Number += char(S[I].unicode());
            ++I;
        }
        int ExponentDigits = 0;
        TakeDigits(ExponentDigits);
        if (ExponentDigits == 0)
            return 0.0;
    }
    if (I != Len)
        return 0.0;

    double Value = 0.0;
    const char *Begin = Number.constData();
    const char *End = Begin + Number.size();
    // from_chars reads '.' whatever the locale; an out-of-range text such as "1e999" reports an
    // error and gives 0.0.
    const auto [Ptr, Error] = std::from_chars(Begin, End, Value);
    if (Error != std::errc() || Ptr != End)
        return 0.0;
    if (Ok)
        *Ok = true;
    return Value;
}
