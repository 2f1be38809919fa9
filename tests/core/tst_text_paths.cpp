// Text and path routines: positions are 1-based, paths are cut at "/" and "\" (names the programs
// form themselves at the platform's delimiter only).
#include "Common.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QtTest>

#include <climits>
#include <cmath>

namespace {

// Test texts write the platform's delimiter as "|" and the other one as "~".
QString Paths(QString S)
{
    // The delimiter the platform does not use; on Windows "|" becomes "\" and "~" becomes "/",
    // elsewhere the other way round, so one row text covers both platforms.
    const QChar Other = PathDelimiter() == QLatin1Char('/') ? QLatin1Char('\\') : QLatin1Char('/');
    // S is taken by value, so the in-place replace calls change only this copy, and each returns
    // the string so the second replace chains onto the first.
    return S.replace(QLatin1Char('|'), PathDelimiter()).replace(QLatin1Char('~'), Other);
}

// GetExeDir as answered before the application object exists.
QString GExeDirWithoutApp;

} // namespace

// Data-driven Qt tests: each `_data` slot fills a table and the slot of the same name runs once
// per row, using QFETCH to read that row's columns by name and type.
class TestTextPaths : public QObject {
    Q_OBJECT

public:
    // QTest calls initMain before it builds the application object, so this records what GetExeDir
    // answers without one; exeDirHoldsTheProgram later compares it with the answer given once the
    // object exists.
    static void initMain() { GExeDirWithoutApp = GetExeDir(); }

private Q_SLOTS:
    // Runs after every row of every test. realToText and floatDot change the default locale, and
    // without this reset later rows and tests would see German or US number formats.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void replaceAll_data()
    {
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("oldPattern");
        QTest::addColumn<QString>("newPattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("every occurrence") << "1,5,2" << "," << "." << "1.5.2";
        QTest::newRow("case-sensitive") << "Aa" << "a" << "b" << "Ab";
        // The first "aa" is taken at the start and only "a" is left, so the result is "ba" and not
        // "bb".
        QTest::newRow("left to right, no overlap") << "aaa" << "aa" << "b" << "ba";
        // If inserted text were searched again, replacing "a" by "aa" would never end.
        QTest::newRow("inserted text not searched again") << "ab" << "a" << "aa" << "aab";
        QTest::newRow("replace by nothing") << "a-b-" << "-" << "" << "ab";
        QTest::newRow("no occurrence") << "abc" << "x" << "y" << "abc";
        QTest::newRow("empty text") << "" << "a" << "b" << "";
        // An empty pattern returns the text unchanged instead of inserting between characters.
        QTest::newRow("empty pattern changes nothing") << "abc" << "" << "-" << "abc";
    }
    void replaceAll()
    {
        QFETCH(QString, s);
        QFETCH(QString, oldPattern);
        QFETCH(QString, newPattern);
        QFETCH(QString, expected);
        QCOMPARE(ReplaceAll(s, oldPattern, newPattern), expected);
    }

    void intToText()
    {
        QCOMPARE(IntToText(0), QString("0"));
        QCOMPARE(IntToText(-5), QString("-5"));
        QCOMPARE(IntToText(INT_MAX), QString("2147483647"));
        // INT_MIN cannot be negated within int, so any conversion that turns the sign around first
        // must handle this value separately.
        QCOMPARE(IntToText(INT_MIN), QString("-2147483648"));
    }

    void realToText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("expected");
        QTest::newRow("comma locale") << "de_DE" << 0.75 << "0,75";
        QTest::newRow("point locale") << "en_US" << 0.75 << "0.75";
        QTest::newRow("whole number") << "de_DE" << 2.0 << "2";
        QTest::newRow("zero") << "de_DE" << 0.0 << "0";
        QTest::newRow("negative") << "de_DE" << -1.5 << "-1,5";
        // Even in en_US no thousands separators appear, so the text can be read back without
        // knowing the locale.
        QTest::newRow("no group separator") << "en_US" << 1234567.25 << "1234567.25";
        // 1/3 shows 15 threes: the value is rounded to 15 significant digits.
        QTest::newRow("15 significant digits") << "en_US" << 1.0 / 3.0 << "0.333333333333333";
        // 0.1 + 0.2 is stored as 0.30000000000000004; rounding to 15 significant digits leaves
        // 0.3.
        QTest::newRow("rounding error hidden") << "en_US" << 0.1 + 0.2 << "0.3";
        QTest::newRow("smallest fixed form") << "de_DE" << 0.00001 << "0,00001";
        // Below 0.00001 the exponent form is used, with an uppercase "E" and no padding on the
        // exponent.
        QTest::newRow("below 0.00001") << "de_DE" << 0.0000025 << "2,5E-6";
        QTest::newRow("15 digits before separator") << "en_US" << 100000000000000.0 << "100000000000000";
        // 1e15 needs 16 digits before the separator, one more than the 15 allowed, so it switches
        // to the exponent form.
        QTest::newRow("16 digits before separator") << "en_US" << 1e15 << "1E15";
        // The mantissa 1.23456789012345678 is rounded to 15 significant digits, giving
        // 1,23456789012346, and uses the locale's comma.
        QTest::newRow("long mantissa") << "de_DE" << 123456789012345678.0 << "1,23456789012346E17";
        QTest::newRow("negative exponent form") << "en_US" << -1e-10 << "-1E-10";
    }
    void realToText()
    {
        QFETCH(QString, locale);
        QFETCH(double, x);
        QFETCH(QString, expected);
        // RealToText follows the default locale, which cleanup restores after the row.
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(RealToText(x), expected);
    }

    void leftRightMid_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::addColumn<QString>("s");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("expected");
        QTest::newRow("left") << "Left" << "abc" << 2 << 0 << "ab";
        QTest::newRow("left 0") << "Left" << "abc" << 0 << 0 << "";
        // 65535 is the largest unsigned short, the type LeftText and RightText take as their
        // count.
        QTest::newRow("left past end") << "Left" << "abc" << 65535 << 0 << "abc";
        QTest::newRow("right") << "Right" << "abc" << 2 << 0 << "bc";
        QTest::newRow("right past start") << "Right" << "abc" << 5 << 0 << "abc";
        QTest::newRow("right of empty") << "Right" << "" << 3 << 0 << "";
        QTest::newRow("mid") << "Mid" << "abcde" << 2 << 3 << "bcd";
        QTest::newRow("mid from 0") << "Mid" << "abc" << 0 << 2 << "ab";
        // A start below 1 acts like 1 and the count is not reduced by the missing offset, so
        // INT_MIN with count 1 still gives "a". The start also must not overflow when it is
        // adjusted.
        QTest::newRow("mid from negative") << "Mid" << "abc" << INT_MIN << 1 << "a";
        QTest::newRow("mid from last") << "Mid" << "abc" << 3 << 1 << "c";
        QTest::newRow("mid beyond end") << "Mid" << "abc" << 4 << 1 << "";
        QTest::newRow("mid count 0") << "Mid" << "abc" << 1 << 0 << "";
        // A negative count gives an empty result and is not treated as a length.
        QTest::newRow("mid negative count") << "Mid" << "abc" << 1 << -1 << "";
        // Start 2 plus INT_MAX would overflow int, so the end has to be clamped without adding
        // them.
        QTest::newRow("mid count past end") << "Mid" << "abc" << 2 << INT_MAX << "bc";
        QTest::newRow("mid of empty") << "Mid" << "" << 1 << 1 << "";
    }
    void leftRightMid()
    {
        QFETCH(QString, routine);
        QFETCH(QString, s);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, expected);
        QString Result;
        // The int column is narrowed to unsigned short for Left and Right; every value in those
        // rows fits in 0..65535.
        if (routine == "Left")
            Result = LeftText(s, static_cast<unsigned short>(a));
        else if (routine == "Right")
            Result = RightText(s, static_cast<unsigned short>(a));
        else
            Result = MidText(s, a, b);
        QCOMPARE(Result, expected);
    }

    void lastPos_data()
    {
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("sub");
        QTest::addColumn<int>("expected");
        // Positions are 1-based and 0 means not found; the last "." in "a.b.c" is the fourth
        // character.
        QTest::newRow("last of several") << "a.b.c" << "." << 4;
        QTest::newRow("longer sub") << "abcabc" << "bc" << 5;
        QTest::newRow("at the start") << "abc" << "ab" << 1;
        QTest::newRow("none") << "abc" << "x" << 0;
        QTest::newRow("sub longer than text") << "ab" << "abc" << 0;
        QTest::newRow("empty text") << "" << "." << 0;
        // For an empty sub the expected answer is the text's length, 3 here, while two empty
        // strings give 0.
        QTest::newRow("empty sub") << "abc" << "" << 3;
        QTest::newRow("both empty") << "" << "" << 0;
        QTest::newRow("case-sensitive") << "aA" << "a" << 1;
    }
    void lastPos()
    {
        QFETCH(QString, s);
        QFETCH(QString, sub);
        QFETCH(int, expected);
        QCOMPARE(LastPos(s, sub), expected);
    }

    void integerRules_data()
    {
        QTest::addColumn<QString>("s");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("decimal") << "12" << true << 12;
        QTest::newRow("leading blanks") << "  12" << true << 12;
        QTest::newRow("plus") << "+5" << true << 5;
        QTest::newRow("minus") << "-5" << true << -5;
        QTest::newRow("leading zeros") << "007" << true << 7;
        QTest::newRow("smallest") << "-2147483648" << true << INT_MIN;
        QTest::newRow("largest") << "2147483647" << true << INT_MAX;
        QTest::newRow("dollar hex") << "$1F" << true << 31;
        QTest::newRow("0x hex") << "0x1f" << true << 31;
        QTest::newRow("0X hex") << "0X1F" << true << 31;
        QTest::newRow("x hex") << "x10" << true << 16;
        QTest::newRow("X hex") << "X10" << true << 16;
        // Hex keeps the 32-bit pattern and reads it as signed, so all ones is -1 rather than out
        // of range.
        QTest::newRow("hex all ones is -1") << "$FFFFFFFF" << true << -1;
        QTest::newRow("negated hex") << "-$10" << true << -16;
        // Leading zeros do not count against hex width; only a value above 32 bits fails, as in
        // the next row.
        QTest::newRow("hex with leading zeros") << "$000000001" << true << 1;
        QTest::newRow("hex beyond 32 bits") << "$100000000" << false << 0;
        QTest::newRow("trailing blank") << "12 " << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("blanks only") << "  " << false << 0;
        QTest::newRow("lone sign") << "-" << false << 0;
        QTest::newRow("lone prefix") << "$" << false << 0;
        QTest::newRow("lone 0x") << "0x" << false << 0;
        QTest::newRow("above largest") << "2147483648" << false << 0;
        QTest::newRow("below smallest") << "-2147483649" << false << 0;
        QTest::newRow("very long") << "99999999999999999999999" << false << 0;
        QTest::newRow("fraction") << "1.5" << false << 0;
        QTest::newRow("exponent") << "1e3" << false << 0;
        QTest::newRow("two signs") << "+-1" << false << 0;
        // Only spaces count as leading blanks; a tab makes the text invalid.
        QTest::newRow("tab is no blank") << "\t1" << false << 0;
        QTest::newRow("hex digit in decimal") << "1f" << false << 0;
        QTest::newRow("non-ASCII digit") << QString::fromUtf8("\xd9\xa1") << false << 0;
    }
    void integerRules()
    {
        QFETCH(QString, s);
        QFETCH(bool, ok);
        QFETCH(int, value);
        // IsInteger must agree with the flag from StrToIntRules for every row.
        QCOMPARE(IsInteger(s), ok);
        // The flag starts as the opposite of the expected answer, so a routine that never writes
        // it fails the comparison.
        bool Ok = !ok;
        const int Value = StrToIntRules(s, &Ok);
        QCOMPARE(Ok, ok);
        // The value is checked only on success, because these rows set no value for failure.
        if (ok)
            QCOMPARE(Value, value);
    }

    void floatDot_data()
    {
        QTest::addColumn<QString>("s");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("fraction") << "0.75" << true << 0.75;
        QTest::newRow("whole") << "3" << true << 3.0;
        QTest::newRow("leading blanks and sign") << "  -1.5" << true << -1.5;
        QTest::newRow("plus") << "+2" << true << 2.0;
        QTest::newRow("exponent") << "2.5e1" << true << 25.0;
        QTest::newRow("signed exponent") << "25E-1" << true << 2.5;
        QTest::newRow("no integer part") << ".5" << true << 0.5;
        QTest::newRow("no fraction digits") << "5." << true << 5.0;
        QTest::newRow("comma") << "1,5" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("point only") << "." << false << 0.0;
        QTest::newRow("trailing blank") << "1.5 " << false << 0.0;
        QTest::newRow("exponent without digits") << "1e" << false << 0.0;
        QTest::newRow("infinity text") << "inf" << false << 0.0;
        QTest::newRow("out of range") << "1e999" << false << 0.0;
    }
    void floatDot()
    {
        QFETCH(QString, s);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // The separator is "." whatever the user's locale says.
        QLocale::setDefault(QLocale(QLocale::German));
        // Preset to the wrong answer for the same reason as in integerRules.
        bool Ok = !ok;
        const double Value = StrToFloatDot(s, &Ok);
        QCOMPARE(Ok, ok);
        // The value is compared even when parsing fails, so a failure must return 0.0.
        QCOMPARE(Value, value);
    }

    void pathCuts_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("expected");
        // An empty path becomes the delimiter on its own.
        QTest::newRow("trailing: empty") << "Trailing" << "" << "" << Paths("|");
        QTest::newRow("trailing: added") << "Trailing" << Paths("a|b") << "" << Paths("a|b|");
        QTest::newRow("trailing: kept") << "Trailing" << Paths("a|b|") << "" << Paths("a|b|");
        // Only the platform's delimiter counts as trailing, so the other one at the end still gets
        // a delimiter added.
        QTest::newRow("trailing: other delimiter does not count")
            << "Trailing" << Paths("a~b~") << "" << Paths("a~b~|");
        QTest::newRow("dir: backslashes") << "Dir" << "C:\\Games\\App\\app.exe" << "" << "C:\\Games\\App\\";
        QTest::newRow("dir: slashes") << "Dir" << "/usr/bin/app" << "" << "/usr/bin/";
        // When both kinds appear, the cut falls after the last backslash even though a slash comes
        // later.
        QTest::newRow("dir: both, slash first") << "Dir" << "C:/a\\b/c.txt" << "" << "C:/a\\";
        // With no delimiter the whole text comes back, not an empty folder.
        QTest::newRow("dir: no delimiter") << "Dir" << "file.txt" << "" << "file.txt";
        QTest::newRow("dir: empty") << "Dir" << "" << "" << "";
        QTest::newRow("ext: last dot") << "Ext" << "a.tar.gz" << "" << "gz";
        QTest::newRow("ext: dot at end") << "Ext" << "name." << "" << "";
        QTest::newRow("ext: no dot") << "Ext" << "name" << "" << "";
        // The extension is everything after the last dot, and delimiters after that dot are not
        // checked.
        QTest::newRow("ext: dot in folder") << "Ext" << "C:\\a.b\\file" << "" << "b\\file";
        // The extension is matched without regard to case, and only at the end of the name, as the
        // next row shows.
        QTest::newRow("base: ext in other case") << "Base" << "C:\\dir\\Build.TXT" << ".txt" << "Build";
        QTest::newRow("base: ext not at end") << "Base" << "C:\\dir\\a.txt.bak" << ".txt" << "a.txt.bak";
        QTest::newRow("base: slashes") << "Base" << "/home/u/b.txt" << ".txt" << "b";
        QTest::newRow("base: slash then backslash") << "Base" << "C:/a\\b/c\\d.txt" << ".txt" << "d";
        // An extension longer than the name leaves the name unchanged.
        QTest::newRow("base: ext longer than name") << "Base" << "a" << ".txt" << "a";
        QTest::newRow("base: only ext") << "Base" << ".txt" << ".txt" << "";
        QTest::newRow("name only: backslashes") << "NameOnly" << "C:\\dir\\a.txt" << "" << "a.txt";
        QTest::newRow("name only: slashes") << "NameOnly" << "/dir/a.txt" << "" << "a.txt";
        // A path that ends in a delimiter has an empty name.
        QTest::newRow("name only: folder path") << "NameOnly" << "C:\\dir\\" << "" << "";
        QTest::newRow("name only: no delimiter") << "NameOnly" << "a.txt" << "" << "a.txt";
        // Names the programs form themselves: only the platform's delimiter cuts.
        QTest::newRow("local: other delimiter is part of the name")
            << "Local" << Paths("|dir|x~y.txt") << ".txt" << Paths("x~y");
        QTest::newRow("local: ext in other case") << "Local" << Paths("|dir|B.TXT") << ".txt" << "B";
        QTest::newRow("local: name only") << "Local" << Paths("|dir|x~y.txt") << "" << Paths("x~y.txt");
        QTest::newRow("local: no delimiter") << "Local" << Paths("x~y.txt") << "" << Paths("x~y.txt");
        QTest::newRow("local: only ext") << "Local" << Paths("|dir|.txt") << ".txt" << "";
    }
    void pathCuts()
    {
        QFETCH(QString, routine);
        QFETCH(QString, path);
        QFETCH(QString, ext);
        QFETCH(QString, expected);
        QString Result;
        // routine picks which path function gets the row; any other value, here "NameOnly", goes
        // to ExtractFileNameOnly.
        if (routine == "Trailing")
            Result = WithTrailingDelimiter(path);
        else if (routine == "Dir")
            Result = ExtractDirWithSlash(path);
        else if (routine == "Ext")
            Result = GetExtension(path);
        else if (routine == "Base")
            Result = ExtractBaseName(path, ext);
        else if (routine == "Local")
            Result = ExtractLocalName(path, ext);
        else
            Result = ExtractFileNameOnly(path);
        QCOMPARE(Result, expected);
    }

    // The other tests rely on the delimiter chosen here: "\" on Windows, "/" everywhere else.
    void pathDelimiterOfPlatform()
    {
#ifdef Q_OS_WIN
        QCOMPARE(PathDelimiter(), QLatin1Char('\\'));
#else
        QCOMPARE(PathDelimiter(), QLatin1Char('/'));
#endif
    }

    void exeDirHoldsTheProgram()
    {
        // Only the file name is kept so it can be joined onto the folder that GetExeDir returns.
        const QString Program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        const QString Dir = GetExeDir();
        QVERIFY(QFileInfo(Dir).isAbsolute());
        // The trailing delimiter is what lets Dir + Program below form a valid path without adding
        // one.
        QVERIFY(Dir.endsWith(PathDelimiter()));
        // If the check fails, the folder that was found is printed.
        QVERIFY2(QFileInfo::exists(Dir + Program), qPrintable(Dir));
        // Before the application object exists, the same folder is found another way.
        QCOMPARE(GExeDirWithoutApp, Dir);
    }
};

// This macro creates a QCoreApplication without GUI support and runs the slots. initMain is called
// before that object exists. The .moc include is needed because a Q_OBJECT class is declared
// inside this .cpp file.
QTEST_GUILESS_MAIN(TestTextPaths)
#include "tst_text_paths.moc"
