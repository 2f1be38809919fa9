// Number and bit-text routines of module Common, and TIntegerList.
#include "Common.h"
#include "Exceptions.h"
#include "ThrownMessage.h"
#include "uIntList.h"

#include <QtTest>

#include <limits>

namespace {

// Builds the full text every conversion error is expected to carry, quoting the digits the
// converter kept, so the error tests compare whole messages and not just the exception type.
QString NotInteger(const QString &Digits)
{
    return QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(Digits);
}

} // namespace

// Data-driven QtTest suite: a slot ending in _data fills a table of rows, and the slot with the
// same name minus that suffix runs once per row, fetching the columns by name.
class TstNumbers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void digitsToInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // The rows show that only ASCII digits are kept. Signs, points, blanks, letters and
        // non-ASCII digits are dropped, so "-1" gives 1, "1.5" gives 15, and text with no digits
        // gives 0.
        QTest::newRow("-1") << "-1" << 1;
        QTest::newRow("1.5") << "1.5" << 15;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("a1b2") << "a1b2" << 12;
        QTest::newRow("no digits") << "abc -." << 0;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("leading zeros") << "007" << 7;
        QTest::newRow("blanks and sign") << " +42 " << 42;
        // 2147483647 is the largest accepted value. Leading zeros do not count toward that limit,
        // as the forty-zero row, which gives 0, shows.
        QTest::newRow("2147483647") << "2147483647" << 2147483647;
        QTest::newRow("-2147483647") << "-2147483647" << 2147483647;
        QTest::newRow("2147483647 after zeros") << "000000002147483647" << 2147483647;
        QTest::newRow("many zeros") << QString(40, QLatin1Char('0')) << 0;
        QTest::newRow("hexadecimal text") << "$1F" << 1;
        QTest::newRow("non-ASCII digits dropped") << QString::fromUtf8("١٢3") << 3;
        // The exponent letter is dropped like any other letter, so "1e10" joins its digits into
        // 110 and is not read as ten billion.
        QTest::newRow("1e10 keeps 110") << "1e10" << 110;
        QTest::newRow("accented text") << QString::fromUtf8("é5è0") << 50;
    }
    void digitsToInt()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(DigitsToInt(text), value);
    }

    void digitsToIntError_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digits");
        // Overflow quotes the kept digits in the message. Signs and letters are gone, but leading
        // zeros stay, as "0002147483648" shows. "-2147483648" fails too, because its sign is
        // dropped before the range check.
        QTest::newRow("2147483648") << "2147483648" << "2147483648";
        QTest::newRow("-2147483648") << "-2147483648" << "2147483648";
        QTest::newRow("with letters") << "x21474836y48" << "2147483648";
        QTest::newRow("leading zeros kept") << "0002147483648" << "0002147483648";
        QTest::newRow("eleven digits") << "12345678901" << "12345678901";
        QTest::newRow("9999999999") << "9999999999" << "9999999999";
        QTest::newRow("forty digits") << QString(40, QLatin1Char('9')) << QString(40, QLatin1Char('9'));
    }
    void digitsToIntError()
    {
        QFETCH(QString, text);
        QFETCH(QString, digits);
        // The comparison checks the whole message text of the EConvertError that the call raises.
        QCOMPARE(ThrownMessage<EConvertError>([&] { DigitsToInt(text); }), NotInteger(digits));
    }

    void truncToInt_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("value");
        // Fractions are cut toward zero and the sign is dropped, so -2.5 gives 2 and -0.5 gives 0.
        QTest::newRow("7.9") << 7.9 << 7;
        QTest::newRow("-2.5") << -2.5 << 2;
        QTest::newRow("0") << 0.0 << 0;
        QTest::newRow("-0") << -0.0 << 0;
        QTest::newRow("0.999") << 0.999 << 0;
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("150") << 150.0 << 150;
        // These rows check that a computed double truncates like a literal: 300/2.0 = 150.0 gives
        // 150, and 1/2.0 = 0.5 gives 0.
        QTest::newRow("halving 300") << 300 / 2.0 << 150;
        QTest::newRow("halving 1") << 1 / 2.0 << 0;
        QTest::newRow("2147483647") << 2147483647.0 << 2147483647;
        // A fraction on top of the limit still passes: 2147483647.9 truncates to 2147483647, and
        // -2147483647.5 loses both its sign and its fraction.
        QTest::newRow("2147483647.9") << 2147483647.9 << 2147483647;
        QTest::newRow("-2147483647.5") << -2147483647.5 << 2147483647;
    }
    void truncToInt()
    {
        QFETCH(double, x);
        QFETCH(int, value);
        QCOMPARE(TruncToInt(x), value);
    }

    void truncToIntError_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("message");
        // -2^31 fails like 2^31 because its magnitude, not its signed value, must fit. The message
        // quotes the truncated whole part without a sign, so 1e10 + 0.5 appears as 10000000000.
        QTest::newRow("2^31") << 2147483648.0 << NotInteger(QStringLiteral("2147483648"));
        QTest::newRow("-2^31") << -2147483648.0 << NotInteger(QStringLiteral("2147483648"));
        QTest::newRow("1e10 + 0.5") << 1e10 + 0.5 << NotInteger(QStringLiteral("10000000000"));
        // Infinity and NaN raise the same error, quoted as INF and NAN.
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity()
                                  << NotInteger(QStringLiteral("INF"));
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN()
                             << NotInteger(QStringLiteral("NAN"));
    }
    void truncToIntError()
    {
        QFETCH(double, x);
        QFETCH(QString, message);
        QCOMPARE(ThrownMessage<EConvertError>([&] { TruncToInt(x); }), message);
    }

    void intToBin_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        // Zero and negative numbers, the most negative int included, give empty text. Positive
        // numbers give binary without leading zeros; for example 14 = 8+4+2 gives "1110".
        QTest::newRow("0") << 0 << "";
        QTest::newRow("-1") << -1 << "";
        QTest::newRow("min int") << std::numeric_limits<int>::min() << "";
        QTest::newRow("1") << 1 << "1";
        QTest::newRow("2") << 2 << "10";
        QTest::newRow("5") << 5 << "101";
        QTest::newRow("14") << 14 << "1110";
        QTest::newRow("300") << 300 << "100101100";
        QTest::newRow("2^23 - 1") << 8388607 << QString(23, QLatin1Char('1'));
        QTest::newRow("2^23") << 8388608 << "1" + QString(23, QLatin1Char('0'));
        QTest::newRow("max int") << 2147483647 << QString(31, QLatin1Char('1'));
    }
    void intToBin()
    {
        QFETCH(int, n);
        QFETCH(QString, text);
        QCOMPARE(IntToBin(n), text);
        // The round trip is checked only for positive n, because the empty text from 0 or a
        // negative number reads back as 0 and would not match -1.
        if (n > 0)
            QCOMPARE(BinToInt(text), n);
    }

    void binToInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // A '1' sets its bit and every other character, digit or not, counts as 0, so "1x1" reads
        // as 101 = 5 and "2" as 0. Leading zeros add nothing.
        QTest::newRow("0101") << "0101" << 5;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("000000001") << "000000001" << 1;
        QTest::newRow("100101100") << "100101100" << 300;
        QTest::newRow("1x1: x counts 0") << "1x1" << 5;
        QTest::newRow("2 counts 0") << "2" << 0;
        QTest::newRow("letters only") << "abc" << 0;
        QTest::newRow("blank inside") << "1 1" << 5;
        QTest::newRow("23 ones") << QString(23, QLatin1Char('1')) << 8388607;
        // Thirty-one ones, 2147483647, is the largest value tested.
        QTest::newRow("31 ones") << QString(31, QLatin1Char('1')) << 2147483647;
    }
    void binToInt()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(BinToInt(text), value);
    }

    void repeatText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("result");
        QTest::newRow("ab x 3") << "ab" << 3 << "ababab";
        QTest::newRow("0 x 5") << "0" << 5 << "00000";
        QTest::newRow("once") << "xyz" << 1 << "xyz";
        // A count of zero or below gives empty text, and so does empty input whatever the count.
        QTest::newRow("zero times") << "ab" << 0 << "";
        QTest::newRow("negative") << "ab" << -2 << "";
        QTest::newRow("empty text") << "" << 5 << "";
    }
    void repeatText()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, result);
        QCOMPARE(RepeatText(text, n), result);
    }

    void reverseText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("abc") << "abc" << "cba";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("one") << "x" << "x";
        QTest::newRow("0100") << "0100" << "0010";
        QTest::newRow("accented") << QString::fromUtf8("éa1") << QString::fromUtf8("1aé");
    }
    void reverseText()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(ReverseText(text), result);
        // Reversing twice must restore the input, accented characters included.
        QCOMPARE(ReverseText(ReverseText(text)), text);
    }

    // ---- TIntegerList ----
    void integerList()
    {
        // Add returns the index of the new item, which equals the count before the call.
        TIntegerList l;
        QCOMPARE(l.Count(), 0);
        QCOMPARE(l.Add(7), 0);
        QCOMPARE(l.Add(-3), 1);
        QCOMPARE(l.Add(2147483647), 2);
        QCOMPARE(l.Count(), 3);
        QCOMPARE(l.GetItem(0), 7);
        QCOMPARE(l.GetItem(1), -3);
        QCOMPARE(l.GetItem(2), 2147483647);
        // SetItem replaces the item in place and leaves the count unchanged.
        l.SetItem(1, 42);
        QCOMPARE(l.GetItem(1), 42);
        QCOMPARE(l.Count(), 3);
        // After Clear, indices start again at 0.
        l.Clear();
        QCOMPARE(l.Count(), 0);
        QCOMPARE(l.Add(5), 0);
    }

    void integerListIndexError_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        // Valid indices run from 0 to Count()-1. Each index tested here is outside that range,
        // including 0 on an empty list and the most negative int, and must raise EListError
        // quoting the index.
        QTest::newRow("empty list, 0") << 0 << 0;
        QTest::newRow("-1") << 3 << -1;
        QTest::newRow("count") << 3 << 3;
        QTest::newRow("far") << 8 << 1000;
        QTest::newRow("min int") << 8 << std::numeric_limits<int>::min();
    }
    void integerListIndexError()
    {
        QFETCH(int, count);
        QFETCH(int, index);
        TIntegerList l;
        for (int i = 0; i < count; ++i)
            l.Add(i * 10);
        const QString message = QStringLiteral("List index out of bounds (%1)").arg(index);
        QCOMPARE(ThrownMessage<EListError>([&] { l.GetItem(index); }), message);
        QCOMPARE(ThrownMessage<EListError>([&] { l.SetItem(index, 1); }), message);
        // A rejected read or write must leave the count and every stored item as they were.
        QCOMPARE(l.Count(), count);
        for (int i = 0; i < count; ++i)
            QCOMPARE(l.GetItem(i), i * 10);
    }
};

// QTEST_GUILESS_MAIN builds a main() that runs the suite without a GUI application. The moc
// include supplies the meta-object code Q_OBJECT needs so the private slots are found as tests.
QTEST_GUILESS_MAIN(TstNumbers)
#include "tst_numbers.moc"
