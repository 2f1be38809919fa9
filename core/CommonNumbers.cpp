// Number and bit-text routines of module Common.
#include "Common.h"
#include "Exceptions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

[[noreturn]] void ThrowNotInteger(const QString &Text)
{
    throw EConvertError(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(Text));
}

} // namespace

int DigitsToInt(const QString &S)
{
    // Keep the digits only; read them as a decimal number with leading zeros allowed.
    std::int64_t value = 0;
    int significant = 0; // digits after the leading zeros
    qsizetype kept = 0;
    for (const QChar c : S) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            continue;
        ++kept;
        if (significant == 0 && u == u'0')
            continue;
        // Eleven significant digits are over the range whatever they are; stop accumulating
        // (the digits are gathered again for the message).
        if (++significant <= 10)
            value = value * 10 + (u - u'0');
    }
    if (significant > 10 || value > 2147483647) {
        QString digits;
        digits.reserve(kept);
        for (const QChar c : S)
            if (c.unicode() >= u'0' && c.unicode() <= u'9')
                digits.append(c);
        ThrowNotInteger(digits);
    }
    return static_cast<int>(value);
}

int TruncToInt(double X)
{
    // The integer part without its sign; its decimal text goes through DigitsToInt, which
    // refuses a magnitude above 2147483647 with the conversion error.
    if (!std::isfinite(X))
        ThrowNotInteger(std::isnan(X) ? QStringLiteral("NAN") : QStringLiteral("INF"));
    const double t = std::trunc(std::fabs(X));
    if (t > 2147483647.0)
        return DigitsToInt(QString::number(t, 'f', 0)); // throws with the digits of t
    return static_cast<int>(t);
}

QString IntToBin(int N)
{
    if (N <= 0)
        return QString();
    char buf[32];
    int n = 0;
    for (unsigned v = static_cast<unsigned>(N); v != 0; v >>= 1)
        buf[n++] = (v & 1u) ? '1' : '0';
    std::reverse(buf, buf + n);
    return QString::fromLatin1(buf, n);
}

int BinToInt(const QString &S)
{
    // Each "1" adds its weight, 1 for the last character, 2 for the one before, and so on.
    // Weights of 2^32 and more fall outside the 32-bit sum.
    std::uint32_t sum = 0;
    const qsizetype n = S.size();
    const QChar *p = S.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype weight = n - 1 - i;
        if (weight < 32 && p[i].unicode() == u'1')
            sum += std::uint32_t(1) << weight;
    }
    return static_cast<int>(sum);
}

QString RepeatText(const QString &S, int N)
{
    if (N <= 0 || S.isEmpty())
        return QString();
    return S.repeated(N);
}

QString ReverseText(const QString &S)
{
    QString r = S;
    std::reverse(r.begin(), r.end());
    return r;
}
